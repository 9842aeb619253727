# The release's two settings: whom the packages name as their maintainer and packager, and where the
# project lives. Whoever publishes a release sets them on the command line, or by the environment
# variables of the same names when the build is first configured, as packaging/release's builds
# are. They are data: each is refused unless it is one line of printable text of its shape, and
# reaches a format only through that format's escaping (demorse_rpm_text, demorse_roff_text). What
# lintian and rpmlint make of them, they say: packaging/release runs them on its first packages,
# before it builds another platform (packaging/checks/settings.sh). The placeholder contact takes no
# mail, and with no home page the packages give none. Sets DEMORSE_CONTACT, DEMORSE_HOMEPAGE,
# DEMORSE_CONTACT_IS_PLACEHOLDER, and the note on a placeholder that cpack and the release give.

# demorse_check_setting(NAME PATTERN WANTED): stops the configuration with one line naming the
# setting unless its value is one line of printable text that PATTERN matches. A control character,
# a line break above all, would end a Debian control field or a line of an rpm spec file and begin
# another; the bytes of UTF-8 above 0x7f are a name's own letters. CMake keeps a message that
# begins with a space on one line, as it is.
function(demorse_check_setting name pattern wanted)
    set(value "${${name}}")
    foreach(byte RANGE 1 127)
        if(byte GREATER 31 AND byte LESS 127)
            continue()
        endif()
        string(ASCII ${byte} character)
        string(FIND "${value}" "${character}" at)
        if(at EQUAL -1)
            continue()
        elseif(byte EQUAL 10 OR byte EQUAL 13)
            set(character "a line break")
        elseif(byte EQUAL 9)
            set(character "a tab")
        else()
            math(EXPR character ${byte} OUTPUT_FORMAT HEXADECIMAL)
            set(character "the control character ${character}")
        endif()
        message(FATAL_ERROR " ${name} holds ${character}, and the packages want one line of printable text")
    endforeach()
    if(NOT value MATCHES "${pattern}")
        message(FATAL_ERROR " ${name} is \"${value}\", and the packages want ${wanted}")
    endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/formats.cmake)

set(placeholder_contact "demorse maintainers <maintainers@users.noreply.c-seed-a61b3775.example>")
foreach(setting IN ITEMS DEMORSE_CONTACT DEMORSE_HOMEPAGE)
    set(${setting}_default "$ENV{${setting}}")
endforeach()
if(DEMORSE_CONTACT_default STREQUAL "")
    set(DEMORSE_CONTACT_default "${placeholder_contact}")
endif()
set(DEMORSE_CONTACT "${DEMORSE_CONTACT_default}" CACHE STRING
    "Name <address> of the packages' maintainer and packager, whom their users write to")
set(DEMORSE_HOMEPAGE "${DEMORSE_HOMEPAGE_default}" CACHE STRING
    "The project's home page, https://..., that the packages and the manual give; none if empty")
# A name begins and ends with no space, which a Debian field would drop; the manual page shows the
# name and the address apart.
demorse_check_setting(DEMORSE_CONTACT "^([^<> ]|[^<> ][^<>]*[^<> ]) <[^<> ]+@[^<> ]+>$" "\"Name <address>\"")
if(NOT DEMORSE_HOMEPAGE STREQUAL "")
    demorse_check_setting(DEMORSE_HOMEPAGE "^https?://[^ ]+$" "a URL, https://...")
endif()
# An address under .example, as the placeholder's, takes no mail. Whoever only builds the program
# has no packages to publish: the note is for cpack to give before it packs, and for the release,
# which reads it in the cache.
set(DEMORSE_CONTACT_IS_PLACEHOLDER OFF)
set(CPACK_DEMORSE_CONTACT_NOTE "")
if(DEMORSE_CONTACT MATCHES "\\.example>$")
    set(DEMORSE_CONTACT_IS_PLACEHOLDER ON)
    set(CPACK_DEMORSE_CONTACT_NOTE
        "The packages carry the placeholder contact, which takes no mail: set DEMORSE_CONTACT to publish them")
endif()
set(DEMORSE_CONTACT_NOTE "${CPACK_DEMORSE_CONTACT_NOTE}" CACHE INTERNAL "What the packages' contact lacks")
file(WRITE ${PROJECT_BINARY_DIR}/contact_note.cmake "if(NOT CPACK_DEMORSE_CONTACT_NOTE STREQUAL \"\")\n"
    "    message(NOTICE \"CPack: \${CPACK_DEMORSE_CONTACT_NOTE}\")\nendif()\n")
list(APPEND CPACK_PRE_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/contact_note.cmake)
