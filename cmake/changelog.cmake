# Reads CHANGELOG.md, whose entries are headed "## VERSION (YYYY-MM-DD)", newest first, each change
# a "- " item. A heading may give the time of day too, "## VERSION (YYYY-MM-DD HH:MM UTC)", as a
# second release on one day needs: Debian's changelog wants each entry later than the one before,
# and an entry without a time is at 12:00 UTC. For the project's version it sets:
#   DEMORSE_MANUAL_DATE     the same day as the manual page writes it, "December 20, 2026";
#   DEMORSE_DEBIAN_CHANGES  that entry and the older ones in the form of Debian's changelog;
#   DEMORSE_RPM_CHANGES     the same in the form of an rpm spec file's %changelog, as plain text
#                           that goes into a spec through demorse_rpm_text;
#   DEMORSE_OLDER_VERSIONS  the versions of the older entries, which no file of this release names.
# A version with no entry stops the configuration: its packages and manual page would have no
# date and no word of what changed. So does an entry that is no later than the one below it.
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
    file(STRINGS ${file} lines ENCODING UTF-8)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    set(debian "")
    set(rpm "")
    set(entry "")     # the version of the entry being read
    set(trailer "")   # its closing line in Debian's form
    set(reached OFF)  # whether the project's version has been read: newer entries are left out
    set(older "")     # the versions of the entries below the project's
    set(number 0)     # the number of the line in the file
    set(newer "")     # the entry above: its version, the line of its heading, its time, its stamp
    get_filename_component(name ${file} NAME)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(line MATCHES "^## ([^ ]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])( ([0-9][0-9]):([0-9][0-9]) UTC)?\\)$")
            if(reached)
                string(APPEND debian "\n${trailer}\n\n")
            endif()
            set(entry ${CMAKE_MATCH_1})
            set(year ${CMAKE_MATCH_2})
            set(month_digits ${CMAKE_MATCH_3})
            set(day_digits ${CMAKE_MATCH_4})
            set(time "12:00")
            if(CMAKE_MATCH_5)
                set(time "${CMAKE_MATCH_6}:${CMAKE_MATCH_7}")
                if(CMAKE_MATCH_6 GREATER 23 OR CMAKE_MATCH_7 GREATER 59)
                    message(FATAL_ERROR "${name}:${number}: \"${line}\" has a time of day past 23:59")
                endif()
            endif()
            set(when "${year}-${month_digits}-${day_digits} ${time} UTC")
            string(REPLACE ":" "" stamp "${year}${month_digits}${day_digits}${time}")
            if(newer)
                list(GET newer 3 newer_stamp)
                if(NOT newer_stamp GREATER stamp)
                    list(GET newer 0 newer_entry)
                    list(GET newer 1 newer_line)
                    list(GET newer 2 newer_when)
                    message(FATAL_ERROR "${name}:${newer_line}: ${newer_entry} is dated ${newer_when}, no later \
than ${entry} below it, ${when}, and Debian's changelog wants each entry later than the one below it: \
on the same day, give ${newer_entry} a later time, \"## ${newer_entry} (YYYY-MM-DD HH:MM UTC)\"")
                endif()
            endif()
            set(newer ${entry} ${number} "${when}" ${stamp})
            if(reached)
                list(APPEND older ${entry})
            endif()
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
                set(trailer " -- ${contact}  ${weekday_name}, ${day_digits} ${month_abbreviation} ${year} ${time}:00 +0000")
                string(APPEND debian "demorse (${entry}) unstable; urgency=medium\n\n")
                if(NOT rpm STREQUAL "")
                    string(APPEND rpm "\n")
                endif()
                string(APPEND rpm "* ${weekday_name} ${month_abbreviation} ${day_digits} ${year} ${contact} - ${entry}-1\n")
            endif()
        elseif(line MATCHES "^## ")
            message(FATAL_ERROR "${name}:${number}: \"${line}\" is not an entry heading of the form \"## VERSION (YYYY-MM-DD)\" \
or \"## VERSION (YYYY-MM-DD HH:MM UTC)\"")
        elseif(reached AND line MATCHES "^- (.*)$")
            string(APPEND debian "  * ${CMAKE_MATCH_1}\n")
            string(APPEND rpm "- ${CMAKE_MATCH_1}\n")
        elseif(reached AND line MATCHES "^  (.*)$")
            string(APPEND debian "    ${CMAKE_MATCH_1}\n")
            string(APPEND rpm "  ${CMAKE_MATCH_1}\n")
        endif()
    endforeach()
    if(NOT reached)
        message(FATAL_ERROR "${name} has no entry for version ${version}, the version in CMakeLists.txt: \
add one, \"## ${version} (YYYY-MM-DD)\" with the day of the release and what changed, before building it")
    endif()
    string(APPEND debian "\n${trailer}\n")
    set(DEMORSE_DEBIAN_CHANGES "${debian}" PARENT_SCOPE)
    set(DEMORSE_RPM_CHANGES "${rpm}" PARENT_SCOPE)
    set(DEMORSE_OLDER_VERSIONS "${older}" PARENT_SCOPE)
endfunction()

# Stops the configuration at the first line of the files given that names a version of
# DEMORSE_OLDER_VERSIONS, naming its file and line: at a new version, no text of the release tells
# of an older one as if it were this.
function(demorse_refuse_older_versions)
    foreach(file IN LISTS ARGN)
        file(STRINGS ${file} lines ENCODING UTF-8)
        set(number 0)
        foreach(line IN LISTS lines)
            math(EXPR number "${number} + 1")
            foreach(older IN LISTS DEMORSE_OLDER_VERSIONS)
                string(REGEX REPLACE "([.+])" "\\\\\\1" pattern "${older}")
                if(line MATCHES "(^|[^0-9.])${pattern}($|[^0-9.]|\\.$|\\.[^0-9])")
                    message(FATAL_ERROR "${file}:${number} names ${older}, an older version than ${PROJECT_VERSION}, \
which this release is: \"${line}\"")
                endif()
            endforeach()
        endforeach()
    endforeach()
endfunction()
