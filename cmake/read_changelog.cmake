# cmake -DCHANGELOG=FILE -DRELEASE=FILE -DFOLDER=DIR -P read_changelog.cmake: reads CHANGELOG.md,
# whose entries are headed "## VERSION (YYYY-MM-DD)", newest first, each change a "- " item, for
# the release that RELEASE names in two lines, its version and its contact; an "## Unreleased"
# section above them is not read (changelog_version.cmake). A heading may give the
# time of day too, "## VERSION (YYYY-MM-DD HH:MM UTC)", as a second release on one day needs:
# Debian's changelog wants each entry later than the one before, and an entry without a time is at
# 12:00 UTC. It writes into DIR:
#   manual_date       the day of the version's entry as the manual page writes it, "December 20,
#                     2026"; without one, the newest entry's day, or else "unreleased";
#   debian/changelog  that entry and the older ones in the form of Debian's changelog;
#   rpm               the same as an rpm spec file's %changelog holds it;
#   older_versions    the versions of the older entries, a line each, which no text of this release
#                     names;
#   refusal           the first fault of the changelog, by its file and line, which cpack refuses
#                     to make a package of, or nothing.
# A fault is a warning here, so that a build takes any changelog: a release's packages come from
# cpack, which refuses them (packaging/release_texts.cmake).
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/formats.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/changelog_version.cmake)

set(months January February March April May June July August September October November December)
set(weekdays Sun Mon Tue Wed Thu Fri Sat)

# The day of the week of a date, 0 for Sunday (Sakamoto's method).
function(weekday year month day result)
    set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR index "${month} - 1")
    list(GET offsets ${index} offset)
    if(month LESS 3)
        math(EXPR year "${year} - 1")
    endif()
    math(EXPR weekday "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
    set(${result} ${weekday} PARENT_SCOPE)
endfunction()

file(READ ${RELEASE} release)
if(NOT release MATCHES "^([^\n]+)\n([^\n]+)\n$")
    message(FATAL_ERROR "${RELEASE} holds no version and contact, a line each")
endif()
set(version "${CMAKE_MATCH_1}")
set(contact "${CMAKE_MATCH_2}")

file(STRINGS ${CHANGELOG} lines ENCODING UTF-8)
get_filename_component(name ${CHANGELOG} NAME)
set(refusal "")   # the first fault found
set(debian "")
set(rpm "")
set(entry "")     # the version of the entry being read
set(trailer "")   # its closing line in Debian's form
set(reached OFF)  # whether the project's version has been read: newer entries are left out
set(older "")     # the versions of the entries below the project's
set(number 0)     # the number of the line in the file
set(newer "")     # the entry above: its version, the line of its heading, its time, its stamp
set(manual_date "")
set(newest_date "")
set(headings 0)   # the number of headings read
# A fault is kept and the reading goes on, to find the version's day.
macro(fault text)
    if(refusal STREQUAL "")
        set(refusal "${text}")
    endif()
endmacro()
foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^## ")
        math(EXPR headings "${headings} + 1")
    endif()
    if(line MATCHES "${demorse_entry_heading}")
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
                fault("${name}:${number}: \"${line}\" has a time of day past 23:59")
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
                fault("${name}:${newer_line}: ${newer_entry} is dated ${newer_when}, no later \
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
        if(month LESS 1 OR month GREATER 12)
            fault("${name}:${number}: \"${line}\" has no month ${month_digits}")
            continue()
        endif()
        math(EXPR month_index "${month} - 1")
        list(GET months ${month_index} month_name)
        if(newest_date STREQUAL "")
            set(newest_date "${month_name} ${day}, ${year}")
        endif()
        if(entry STREQUAL version)
            set(reached ON)
            set(manual_date "${month_name} ${day}, ${year}")
        endif()
        if(reached)
            weekday(${year} ${month} ${day} weekday)
            list(GET weekdays ${weekday} weekday_name)
            string(SUBSTRING ${month_name} 0 3 month_abbreviation)
            set(trailer " -- ${contact}  ${weekday_name}, ${day_digits} ${month_abbreviation} ${year} ${time}:00 +0000")
            string(APPEND debian "demorse (${entry}) unstable; urgency=medium\n\n")
            if(NOT rpm STREQUAL "")
                string(APPEND rpm "\n")
            endif()
            string(APPEND rpm "* ${weekday_name} ${month_abbreviation} ${day_digits} ${year} ${contact} - ${entry}-1\n")
        endif()
    elseif(line STREQUAL demorse_unreleased_heading AND headings EQUAL 1)
        continue()
    elseif(line MATCHES "^## ")
        fault("${name}:${number}: \"${line}\" is not an entry heading of the form ${demorse_entry_forms}, \
nor \"${demorse_unreleased_heading}\" above the entries")
    elseif(reached AND line MATCHES "^- (.*)$")
        string(APPEND debian "  * ${CMAKE_MATCH_1}\n")
        string(APPEND rpm "- ${CMAKE_MATCH_1}\n")
    elseif(reached AND line MATCHES "^  (.*)$")
        string(APPEND debian "    ${CMAKE_MATCH_1}\n")
        string(APPEND rpm "  ${CMAKE_MATCH_1}\n")
    endif()
endforeach()
if(reached)
    string(APPEND debian "\n${trailer}\n")
else()
    fault("${name} has no entry for version ${version}, this build's version: configure the build \
again, which takes its version from the first entry")
    set(manual_date "${newest_date}")
    if(manual_date STREQUAL "")
        set(manual_date unreleased)
    endif()
endif()
if(NOT refusal STREQUAL "")
    set(debian "")
    set(rpm "")
    message(WARNING "${refusal}\nThe manual page is dated ${manual_date}, and cpack makes no package \
of this build.")
endif()
demorse_rpm_text(rpm "${rpm}")
string(REPLACE ";" "\n" older "${older}")
file(WRITE ${FOLDER}/manual_date "${manual_date}")
file(WRITE ${FOLDER}/debian/changelog "${debian}")
file(WRITE ${FOLDER}/rpm "${rpm}")
file(WRITE ${FOLDER}/older_versions "${older}")
file(WRITE ${FOLDER}/refusal "${refusal}")
