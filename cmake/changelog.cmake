# Reads CHANGELOG.md, whose entries are headed "## VERSION (YYYY-MM-DD)", newest first, each change
# a "- " item. For the project's version it sets:
#   DEMORSE_MANUAL_DATE     the same day as the manual page writes it, "December 20, 2026";
#   DEMORSE_DEBIAN_CHANGES  that entry and the older ones in the form of Debian's changelog.
# A version with no entry stops the configuration: its packages and manual page would have no
# date and no word of what changed.
set(demorse_months January February March April May June July August September October November December)
set(demorse_weekdays Sun Mon Tue Wed Thu Fri Sat)

# The day of the week of a date, 0 for Sunday (Sakamoto's method).
function(demorse_weekday year month day result)
    set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR index "${month} - 1")
    list(GET offsets ${index} offset)
    if(month LESS 3)
        math(EXPR year "${year} - 1")
    endif()
    math(EXPR weekday "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
    set(${result} ${weekday} PARENT_SCOPE)
endfunction()

function(demorse_read_changelog file version contact)
    file(STRINGS ${file} lines)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    set(debian "")
    set(entry "")     # the version of the entry being read
    set(trailer "")   # its closing line in Debian's form
    set(reached OFF)  # whether the project's version has been read: newer entries are left out
    foreach(line IN LISTS lines)
        if(line MATCHES "^## ([^ ]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
            if(reached)
                string(APPEND debian "\n${trailer}\n\n")
            endif()
            set(entry ${CMAKE_MATCH_1})
            set(year ${CMAKE_MATCH_2})
            set(month_digits ${CMAKE_MATCH_3})
            set(day_digits ${CMAKE_MATCH_4})
            string(REGEX REPLACE "^0" "" month "${month_digits}")
            string(REGEX REPLACE "^0" "" day "${day_digits}")
            math(EXPR month_index "${month} - 1")
            list(GET demorse_months ${month_index} month_name)
            if(entry STREQUAL version)
                set(reached ON)
                set(DEMORSE_MANUAL_DATE "${month_name} ${day}, ${year}" PARENT_SCOPE)
            endif()
            if(reached)
                demorse_weekday(${year} ${month} ${day} weekday)
                list(GET demorse_weekdays ${weekday} weekday_name)
                string(SUBSTRING ${month_name} 0 3 month_abbreviation)
                set(trailer " -- ${contact}  ${weekday_name}, ${day_digits} ${month_abbreviation} ${year} 12:00:00 +0000")
                string(APPEND debian "demorse (${entry}) unstable; urgency=medium\n\n")
            endif()
        elseif(line MATCHES "^## ")
            message(FATAL_ERROR "${file}: \"${line}\" is not an entry heading of the form \"## VERSION (YYYY-MM-DD)\"")
        elseif(reached AND line MATCHES "^- (.*)$")
            string(APPEND debian "  * ${CMAKE_MATCH_1}\n")
        elseif(reached AND line MATCHES "^  (.*)$")
            string(APPEND debian "    ${CMAKE_MATCH_1}\n")
        endif()
    endforeach()
    get_filename_component(name ${file} NAME)
    if(NOT reached)
        message(FATAL_ERROR "${name} has no entry for version ${version}, the version in CMakeLists.txt: \
add one, \"## ${version} (YYYY-MM-DD)\" with the day of the release and what changed, before building it")
    endif()
    string(APPEND debian "\n${trailer}\n")
    set(DEMORSE_DEBIAN_CHANGES "${debian}" PARENT_SCOPE)
endfunction()
