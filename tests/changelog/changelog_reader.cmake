# cmake -DBUILD_FACTS=FILE -P changelog_reader.cmake: cmake/read_changelog.cmake, the build's reader
# of CHANGELOG.md, over changelogs written here: what it makes of a good one (a Debian changelog that
# dpkg-parsechangelog reads back, 1.0.0's bytes as released, the manual's date), and each fault that
# the build warns of and packaging refuses to pack, by its file and line.
cmake_minimum_required(VERSION 3.20)
include(${BUILD_FACTS})
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/scratch_folder.cmake)

scratch_folder(folder ${BUILD_DIR}/changelog_reader)
set(contact "A Maintainer <someone@example.org>")

# read(NAME CHANGELOG VERSION [TEXT]): reads the changelog given as the build does, which must take
# it, and checks it as cpack does before it packs, with a file holding TEXT among the release's
# texts; sets NAME_warned to what the reading said, NAME_status and NAME_said to the check's, and
# NAME_date, NAME_debian, NAME_rpm and NAME_refusal to what the reading made.
function(read name changelog version)
    set(dir ${folder}/${name})
    file(MAKE_DIRECTORY ${dir})
    file(WRITE ${dir}/CHANGELOG.md "${changelog}")
    file(WRITE ${dir}/release "${version}\n${contact}\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${dir}/CHANGELOG.md -DRELEASE=${dir}/release
            -DFOLDER=${dir}/facts -P ${SOURCE_DIR}/cmake/read_changelog.cmake
        OUTPUT_VARIABLE warned ERROR_VARIABLE warned RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the build stops at the changelog of \"${name}\":\n${warned}")
    endif()
    set(${name}_warned "${warned}" PARENT_SCOPE)
    set(texts "")
    if(ARGC GREATER 3)
        file(WRITE ${dir}/README.md "${ARGV3}")
        set(texts ${dir}/README.md)
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -DCPACK_DEMORSE_CHANGELOG=${dir}/facts
            -DCPACK_DEMORSE_RELEASED_TEXTS=${texts} -DCPACK_PACKAGE_VERSION=${version}
            -P ${SOURCE_DIR}/packaging/release_texts.cmake
        OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
    set(${name}_status ${status} PARENT_SCOPE)
    set(${name}_said "${said}" PARENT_SCOPE)
    file(READ ${dir}/facts/manual_date date)
    file(READ ${dir}/facts/debian/changelog debian)
    file(READ ${dir}/facts/rpm rpm)
    file(READ ${dir}/facts/refusal refusal)
    set(${name}_refusal "${refusal}" PARENT_SCOPE)
    set(${name}_date "${date}" PARENT_SCOPE)
    set(${name}_debian "${debian}" PARENT_SCOPE)
    set(${name}_rpm "${rpm}" PARENT_SCOPE)
endfunction()

function(expect_equal what got wanted)
    if(NOT got STREQUAL wanted)
        message(FATAL_ERROR "${what} is\n${got}\nand it must be\n${wanted}")
    endif()
endfunction()

# refused(NAME PATTERN): cpack's check of NAME failed, saying what PATTERN matches, as one line:
# CMake breaks its messages into lines. A fault of the changelog's own the build warns of, saying
# the same.
function(refused name pattern)
    if(${name}_status EQUAL 0)
        message(FATAL_ERROR "cpack's check took the changelog of \"${name}\"")
    endif()
    set(outputs said)
    set(said_pattern "${pattern}")
    if(NOT ${name}_refusal STREQUAL "")
        list(APPEND outputs warned)
        set(warned_pattern "^CMake Warning .*${pattern}")
    endif()
    foreach(output IN LISTS outputs)
        string(REGEX REPLACE "[ \n]+" " " said "${${name}_${output}}")
        if(NOT said MATCHES "${${output}_pattern}")
            message(FATAL_ERROR "\"${name}\" was refused without saying \"${${output}_pattern}\":\n"
                "${${name}_${output}}")
        endif()
    endforeach()
endfunction()

set(heading "# Changes\n\nWhat changed.\n\n")
set(first "## 1.0.0 (2026-12-20)\n\n- First release: decodes a Morse message given as the only argument, with\n\
  the 26 letters, the 10 digits and \"ch\", and a space for each word gap.\n")
set(second "## 1.0.1 (2026-12-20 18:30 UTC)\n\n- A fix, the same day, thanks to Zoë.\n\n")

# The entry without a time is at 12:00 UTC, as 1.0.0 was released: its bytes stay as they were.
read(alone "${heading}${first}" 1.0.0)
expect_equal("the manual's date of 1.0.0" "${alone_date}" "December 20, 2026")
expect_equal("the Debian changelog of 1.0.0" "${alone_debian}" "\
demorse (1.0.0) unstable; urgency=medium

  * First release: decodes a Morse message given as the only argument, with
    the 26 letters, the 10 digits and \"ch\", and a space for each word gap.

 -- ${contact}  Sun, 20 Dec 2026 12:00:00 +0000
")

read(same_day "${heading}${second}${first}" 1.0.1)
if(NOT same_day_status EQUAL 0 OR NOT same_day_warned STREQUAL "")
    message(FATAL_ERROR "two releases on one day, the newer with a later time, were refused:\n"
        "${same_day_warned}${same_day_said}")
endif()
expect_equal("the rpm changelog of 1.0.1" "${same_day_rpm}" "\
* Sun Dec 20 2026 ${contact} - 1.0.1-1
- A fix, the same day, thanks to Zoë.

* Sun Dec 20 2026 ${contact} - 1.0.0-1
- First release: decodes a Morse message given as the only argument, with
  the 26 letters, the 10 digits and \"ch\", and a space for each word gap.
")

# Changes under "## Unreleased" on top are not read: the version's entry below it gives the same
# bytes as without them, whether the section holds changes or nothing.
foreach(unreleased IN ITEMS "## Unreleased\n\n- Work going on.\n  Its second line.\n\n" "## Unreleased\n\n")
    read(unreleased "${heading}${unreleased}${second}${first}" 1.0.1)
    if(NOT unreleased_status EQUAL 0 OR NOT unreleased_warned STREQUAL "")
        message(FATAL_ERROR "the changelog with \"${unreleased}\" on top was refused:\n"
            "${unreleased_warned}${unreleased_said}")
    endif()
    expect_equal("the rpm changelog of 1.0.1 below \"${unreleased}\"" "${unreleased_rpm}" "${same_day_rpm}")
    expect_equal("the Debian changelog of 1.0.1 below \"${unreleased}\"" "${unreleased_debian}" "${same_day_debian}")
    expect_equal("the manual's date of 1.0.1 below \"${unreleased}\"" "${unreleased_date}" "December 20, 2026")
endforeach()
# "## Unreleased" anywhere but on top, and a heading like it, are headings that do not read.
read(unreleased_below "${heading}${second}## Unreleased\n\n- Work.\n\n${first}" 1.0.1)
refused(unreleased_below "CHANGELOG.md:9: \"## Unreleased\" is not an entry heading")
read(unreleased_twice "${heading}## Unreleased\n\n## Unreleased\n\n${second}${first}" 1.0.1)
refused(unreleased_twice "CHANGELOG.md:7: \"## Unreleased\" is not an entry heading")
read(unreleased_bracketed "${heading}## [Unreleased]\n\n- Work.\n\n${second}${first}" 1.0.1)
refused(unreleased_bracketed "CHANGELOG.md:5: \"## \\[Unreleased\\]\" is not an entry heading .* nor \"## Unreleased\" above the entries")

# Two entries at one time, as two headings of one day without a time are, and a newer entry older
# than the one below it, are refused, naming the newer's line.
read(one_time "${heading}## 1.0.1 (2026-12-20)\n\n- A fix.\n\n${first}" 1.0.1)
refused(one_time "CHANGELOG.md:5: 1.0.1 is dated 2026-12-20 12:00 UTC, no later than 1.0.0 below it")
read(before "${heading}## 1.0.1 (2026-12-20 11:59 UTC)\n\n- A fix.\n\n${first}" 1.0.1)
refused(before "CHANGELOG.md:5: 1.0.1 is dated 2026-12-20 11:59 UTC, no later than 1.0.0")
read(backwards "${heading}## 1.0.1 (2026-12-19)\n\n- A fix.\n\n${first}" 1.0.0)
refused(backwards "CHANGELOG.md:5: 1.0.1 is dated 2026-12-19 12:00 UTC")
read(late "${heading}## 1.0.1 (2026-12-20 24:00 UTC)\n\n- A fix.\n\n${first}" 1.0.1)
refused(late "CHANGELOG.md:5: .* has a time of day past 23:59")
read(seconds "${heading}## 1.0.1 (2026-12-20 18:30:00 UTC)\n\n- A fix.\n\n${first}" 1.0.1)
refused(seconds "CHANGELOG.md:5: .* is not an entry heading")
read(month "${heading}## 1.0.1 (2026-13-20)\n\n- A fix.\n\n${first}" 1.0.1)
refused(month "CHANGELOG.md:5: .* has no month 13")

# Without an entry for the version, cpack refuses, and the page takes the newest entry's day, even
# below a heading it cannot read; without any entry, it is "unreleased".
read(missing "${heading}${first}" 1.0.1)
refused(missing "CHANGELOG.md has no entry for version 1.0.1, this build's version")
expect_equal("the manual's date without an entry for 1.0.1" "${missing_date}" "December 20, 2026")
expect_equal("the manual's date where 1.0.1's heading does not read" "${seconds_date}" "December 20, 2026")
read(empty "${heading}" 1.0.0)
refused(empty "CHANGELOG.md has no entry for version 1.0.0")
expect_equal("the manual's date without an entry" "${empty_date}" "unreleased")

# A text of the release that names an older version is refused by its line, counted over UTF-8
# text; a version that only begins or ends like it is not one.
read(stale "${heading}${second}${first}" 1.0.1
    "# demorse — decodes Morse\n\nsudo apt install ./demorse_1.0.0_amd64.deb\n")
refused(stale "README.md:3 names 1.0.0, an older version than 1.0.1")
read(stale_at_end "${heading}${second}${first}" 1.0.1 "First came 1.0.0.\n")
refused(stale_at_end "README.md:1 names 1.0.0")
read(others "${heading}${second}${first}" 1.0.1 "demorse 1.0.1, glibc 11.0.0 or 1.0.0.1, 21.0.0 and 1.0.00\n")
if(NOT others_status EQUAL 0)
    message(FATAL_ERROR "cpack's check refused a text that names no older version:\n${others_said}")
endif()

# Last, as it needs a tool that other checks do not.
find_program(DPKG_PARSECHANGELOG dpkg-parsechangelog)
if(NOT DPKG_PARSECHANGELOG)
    file(REMOVE_RECURSE ${folder})
    message("skipped: dpkg-parsechangelog is not installed (Debian's dpkg-dev) to read the Debian changelog back")
    return()
endif()
set(debian_file ${folder}/same_day/facts/debian/changelog)
execute_process(COMMAND ${DPKG_PARSECHANGELOG} -l ${debian_file} --format rfc822 --all
    OUTPUT_VARIABLE parsed ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
    message(FATAL_ERROR "dpkg-parsechangelog does not read ${debian_file}:\n${errors}")
endif()
# 18:30 and 12:00 UTC on 20 December 2026.
expect_equal("what dpkg-parsechangelog reads of the Debian changelog of 1.0.1" "${parsed}" "\
Source: demorse
Version: 1.0.1
Distribution: unstable
Urgency: medium
Maintainer: ${contact}
Timestamp: 1797791400
Date: Sun, 20 Dec 2026 18:30:00 +0000
Changes:
 demorse (1.0.1) unstable; urgency=medium
 .
   * A fix, the same day, thanks to Zoë.

Source: demorse
Version: 1.0.0
Distribution: unstable
Urgency: medium
Maintainer: ${contact}
Timestamp: 1797768000
Date: Sun, 20 Dec 2026 12:00:00 +0000
Changes:
 demorse (1.0.0) unstable; urgency=medium
 .
   * First release: decodes a Morse message given as the only argument, with
     the 26 letters, the 10 digits and \"ch\", and a space for each word gap.
")

file(REMOVE_RECURSE ${folder})
message("the changelog reader's Debian changelog of two releases on one day reads back, and it refuses what it must")
