# cmake -DBUILD_FACTS=FILE -P install_tree.cmake: cmake --install puts the program as the build made
# it and its manual page, and nothing else: on Unix the page uncompressed where man looks for it, in
# the folders that the build was configured with, relative to the prefix or absolute as a packager's
# may be; on Windows one folder with the licence, the read-me and the manual as HTML, texts with CR LF
# ends. It installs under DESTDIR, a folder of the build, which an absolute folder stays in too.
cmake_minimum_required(VERSION 3.20)
include(${BUILD_FACTS})

set(destdir ${BUILD_DIR}/install_tree)
# Any prefix will do: DESTDIR holds it.
set(prefix /prefix)
file(REMOVE_RECURSE ${destdir})
set(ENV{DESTDIR} ${destdir})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --config ${CONFIG} --prefix ${prefix}
    OUTPUT_QUIET RESULT_VARIABLE status ERROR_VARIABLE said)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${said}")
endif()

# Where a file `name` installed into `folder`, as an install() names it, is found under DESTDIR.
function(installed_path variable folder name)
    if(NOT IS_ABSOLUTE "${folder}")
        set(folder "${prefix}/${folder}")
    endif()
    cmake_path(SET path NORMALIZE "${folder}/${name}")
    string(REGEX REPLACE "^/+" "" path "${path}")
    set(${variable} "${path}" PARENT_SCOPE)
endfunction()

if(WINDOWS)
    set(texts "")
    foreach(text IN ITEMS LICENSE.txt README.txt)
        installed_path(text . ${text})
        list(APPEND texts ${text})
    endforeach()
    if(MANUAL_HTML)
        installed_path(html . demorse.html)
        list(APPEND texts ${html})
    endif()
    installed_path(program . demorse.exe)
    set(expected ${program} ${texts})
    set(copies ${program} ${DEMORSE})
else()
    get_filename_component(program_name ${DEMORSE} NAME)
    installed_path(program "${INSTALL_BINDIR}" ${program_name})
    installed_path(page "${INSTALL_MANDIR}" man1/demorse.1)
    set(texts "")
    set(expected ${program} ${page})
    set(copies ${program} ${DEMORSE} ${page} ${MANUAL_PAGE})
endif()

file(GLOB_RECURSE installed RELATIVE ${destdir} ${destdir}/*)
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
    message(FATAL_ERROR "cmake --install put \"${installed}\", and should put \"${expected}\"")
endif()
while(copies)
    list(POP_FRONT copies installed_file built_file)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${destdir}/${installed_file} ${built_file}
        RESULT_VARIABLE differs)
    if(differs)
        message(FATAL_ERROR "cmake --install changed ${installed_file}: it differs from ${built_file}")
    endif()
endwhile()
# Read as bytes, as file(READ) would take CR LF for a newline.
foreach(text IN LISTS texts)
    file(READ ${destdir}/${text} content HEX)
    string(REGEX REPLACE "(..)" "\\1 " bytes "${content}")
    string(REPLACE "0d 0a " "" without_crlf "${bytes}")
    if(without_crlf MATCHES "0a ")
        message(FATAL_ERROR "${text} has lines that do not end in CR LF")
    endif()
endforeach()
# The installed program runs, through the build's emulator or wine where it needs one.
execute_process(COMMAND ${EMULATOR} ${WINE} ${destdir}/${program} ". . .   _ _ _   . . ."
    OUTPUT_VARIABLE written RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT written STREQUAL "sos\n")
    message(FATAL_ERROR "${destdir}/${program} wrote \"${written}\" with status ${status}, not \"sos\" and a newline")
endif()
file(REMOVE_RECURSE ${destdir})
message("cmake --install put ${installed}")
