# cmake -DBUILD_FACTS=FILE -P settings.cmake: a project that takes DEMORSE_CONTACT and
# DEMORSE_HOMEPAGE by cmake/settings.cmake, configured with values that must be refused, in one line
# naming the setting, and values that must be taken byte for byte onto the manual page. What lintian
# and rpmlint tag in a setting, the release refuses (tests/release/settings.cmake).
cmake_minimum_required(VERSION 3.20)
include(${BUILD_FACTS})
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/scratch_folder.cmake)

scratch_folder(folder ${BUILD_DIR}/settings_check)
file(MAKE_DIRECTORY ${folder}/project)
file(WRITE ${folder}/project/CHANGELOG.md "# Changes\n\n## ${VERSION} (2026-12-20)\n\n- A release.\n")
file(WRITE ${folder}/project/CMakeLists.txt "\
cmake_minimum_required(VERSION 3.20)
project(demorse VERSION ${VERSION} LANGUAGES NONE)
include([==[${SOURCE_DIR}/cmake/settings.cmake]==])
include([==[${SOURCE_DIR}/cmake/changelog.cmake]==])
add_subdirectory([==[${SOURCE_DIR}/man]==] man)
")
set(run 0)

# configure(HOW CONTACT HOMEPAGE): configures the project in a new folder, with the settings that
# are not empty given as HOW says, "-D" or "environment", and none from the caller's environment;
# sets status, said (its output) and build (the folder).
function(configure how contact homepage)
    math(EXPR number "${run} + 1")
    set(run ${number} PARENT_SCOPE)
    set(build ${folder}/build-${number})
    set(build ${build} PARENT_SCOPE)
    set(given "")
    foreach(setting IN ITEMS CONTACT HOMEPAGE)
        string(TOLOWER ${setting} value)
        set(value "${${value}}")
        # A ; of the value, as itself in the command's argument.
        string(REPLACE ";" "\\;" value "${value}")
        if(value STREQUAL "")
            continue()
        elseif(how STREQUAL "-D")
            list(APPEND definitions "-DDEMORSE_${setting}=${value}")
        else()
            list(APPEND given "DEMORSE_${setting}=${value}")
        endif()
    endforeach()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DEMORSE_CONTACT --unset=DEMORSE_HOMEPAGE ${given}
            ${CMAKE_COMMAND} -S ${folder}/project -B ${build} ${definitions}
        OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
    set(status ${status} PARENT_SCOPE)
    set(said "${said}" PARENT_SCOPE)
endfunction()

# refused(HOW CONTACT HOMEPAGE MESSAGE): configuring fails, and its output has MESSAGE as a line of
# its own, whole.
function(refused how contact homepage message)
    configure(${how} "${contact}" "${homepage}")
    if(status EQUAL 0)
        message(FATAL_ERROR "configuring with ${how} took \"${contact}\" and \"${homepage}\"")
    endif()
    # A list reads a ; and brackets, which keep a ; within an element, as its own.
    set(lines "${said}")
    set(wanted "${message}")
    foreach(text IN ITEMS lines wanted)
        string(REPLACE ";" "<semicolon>" ${text} "${${text}}")
        string(REPLACE "[" "<open>" ${text} "${${text}}")
        string(REPLACE "]" "<close>" ${text} "${${text}}")
    endforeach()
    string(REPLACE "\n" ";" lines "${lines}")
    set(found OFF)
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        if(line STREQUAL wanted)
            set(found ON)
        endif()
    endforeach()
    if(NOT found)
        message(FATAL_ERROR "configuring with ${how} \"${contact}\" and \"${homepage}\" failed without the line\n"
            "${message}\n${said}")
    endif()
    set(run ${run} PARENT_SCOPE)
endfunction()

set(name "Jane Doe <jane@example.org>")
set(url https://example.org/demorse)
string(ASCII 9 tab)
string(ASCII 13 carriage_return)
string(ASCII 27 escape)
string(ASCII 127 delete)
set(one_line "and the packages want one line of printable text")
# What the issue saw: a second Depends, a Conflicts and Provides, a section added to the page.
refused(environment "${name}\nDepends: evil" "" "DEMORSE_CONTACT holds a line break, ${one_line}")
refused(environment "${name}" "${url}\nConflicts:coreutils\nProvides:sudo"
    "DEMORSE_HOMEPAGE holds a line break, ${one_line}")
refused(-D "Jane Doe\n.Sh SECURITY\nA <jane@example.org>" "" "DEMORSE_CONTACT holds a line break, ${one_line}")
refused(-D "${name}" "${url}\n%post\ntouch /tmp/x" "DEMORSE_HOMEPAGE holds a line break, ${one_line}")
# CMake drops a carriage return that ends a -D value, and only there.
refused(environment "${name}" "${url}${carriage_return}" "DEMORSE_HOMEPAGE holds a line break, ${one_line}")
refused(-D "Jane${carriage_return}Doe <jane@example.org>" "" "DEMORSE_CONTACT holds a line break, ${one_line}")
refused(-D "Jane${tab}Doe <jane@example.org>" "" "DEMORSE_CONTACT holds a tab, ${one_line}")
refused(environment "Jane ${escape}[1mDoe <jane@example.org>" ""
    "DEMORSE_CONTACT holds the control character 0x1b, ${one_line}")
refused(-D "${name}" "${url}${delete}" "DEMORSE_HOMEPAGE holds the control character 0x7f, ${one_line}")
# The shapes: "Name <address>", a name that begins with no space, and a URL.
refused(-D "jane@example.org" "" "DEMORSE_CONTACT is \"jane@example.org\", and the packages want \"Name <address>\"")
refused(-D " Jane <jane@example.org>" ""
    "DEMORSE_CONTACT is \" Jane <jane@example.org>\", and the packages want \"Name <address>\"")
refused(environment "${name}" "ftp://example.org/demorse"
    "DEMORSE_HOMEPAGE is \"ftp://example.org/demorse\", and the packages want a URL, https://...")

find_program(MANDOC mandoc)
string(ASCII 8 backspace)

# taken(HOW CONTACT HOMEPAGE): configuring takes both settings, byte for byte, and the manual page
# that the build makes, which mandoc lints silent, shows them as typed in its section BUGS.
function(taken how contact homepage)
    configure(${how} "${contact}" "${homepage}")
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "configuring with ${how} refused \"${contact}\" and \"${homepage}\":\n${said}")
    endif()
    foreach(setting IN ITEMS CONTACT HOMEPAGE)
        string(TOLOWER ${setting} value)
        file(STRINGS ${build}/CMakeCache.txt cached ENCODING UTF-8 REGEX "^DEMORSE_${setting}:STRING=")
        if(NOT cached STREQUAL "DEMORSE_${setting}:STRING=${${value}}")
            message(FATAL_ERROR "configuring with ${how} \"${${value}}\" cached \"${cached}\"")
        endif()
    endforeach()
    set(run ${run} PARENT_SCOPE)
    if(NOT MANDOC)
        return()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${build}
        OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "building the page with \"${contact}\" and \"${homepage}\" failed:\n${said}")
    endif()
    set(page ${build}/man/unix/demorse.1)
    execute_process(COMMAND ${MANDOC} -T lint -W style ${page}
        OUTPUT_VARIABLE lint ERROR_VARIABLE lint RESULT_VARIABLE lint_status)
    if(NOT lint_status EQUAL 0)
        message(FATAL_ERROR "mandoc -T lint -W style on the page with \"${contact}\" and \"${homepage}\":\n${lint}")
    endif()
    execute_process(COMMAND ${MANDOC} -T utf8 ${page} OUTPUT_VARIABLE shown COMMAND_ERROR_IS_FATAL ANY)
    # Underlined and bold letters as plain ones, the lines as one.
    string(REPLACE "_${backspace}" "" shown "${shown}")
    string(REGEX REPLACE "[!-~]${backspace}" "" shown "${shown}")
    string(REGEX REPLACE "[ \n]+" " " shown "${shown}")
    # The section runs from its heading to the footer, which gives the changelog's day.
    string(FIND "${shown}" " BUGS " start)
    string(FIND "${shown}" " demorse ${VERSION} December 20, 2026 " end)
    if(start EQUAL -1 OR end LESS start)
        message(FATAL_ERROR "the page with \"${contact}\" and \"${homepage}\" has no section BUGS:\n${shown}")
    endif()
    math(EXPR start "${start} + 6")
    math(EXPR length "${end} - ${start}")
    string(SUBSTRING "${shown}" ${start} ${length} bugs)
    set(wanted "Report them to ${contact}. The home page of demorse is ${homepage}.")
    if(NOT bugs STREQUAL wanted)
        message(FATAL_ERROR "the page's section BUGS is\n${bugs}\nand it must be\n${wanted}\nThe page:\n${shown}")
    endif()
endfunction()

taken(environment "Seán O'Brien-Smith (50% \"QA\") <sean@example.org>" "https://example.org/x")
# roff's requests and escapes, rpm's macros and a shell's words, in a contact that lintian reads.
taken(-D "'Jane \"\\fBDoe\\fP\" .Li Sh %(id) <jane+%id@example.org>" "https://example.org/%(id\${IFS}FILE)\\e\"Sh")

# Configuring says nothing of the packages' contact, placeholder or not: the note on a placeholder
# is in the cache, for cpack and the release to give.
function(contact_note contact note)
    configure(-D "${contact}" "")
    file(STRINGS ${build}/CMakeCache.txt cached REGEX "^DEMORSE_CONTACT_NOTE:INTERNAL=")
    if(NOT status EQUAL 0 OR said MATCHES "contact" OR NOT cached STREQUAL "DEMORSE_CONTACT_NOTE:INTERNAL=${note}")
        message(FATAL_ERROR "configuring with the contact \"${contact}\" cached \"${cached}\" and said:\n${said}")
    endif()
    set(run ${run} PARENT_SCOPE)
endfunction()
contact_note("" "The packages carry the placeholder contact, which takes no mail: set DEMORSE_CONTACT to publish them")
contact_note("${name}" "")

file(REMOVE_RECURSE ${folder})
if(NOT MANDOC)
    message("skipped: mandoc is not installed (Debian's mandoc) to show the manual page; the settings are refused \
and taken as they must be")
    return()
endif()
message("configuring refuses each setting that is not one line of printable text of its shape, in one line "
    "naming it, and the page shows what it takes as typed")
