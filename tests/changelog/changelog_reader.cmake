# cmake -DBUILD_FACTS=FILE -P changelog_reader.cmake: cmake/changelog.cmake reads a changelog of two
# releases on one day, with a name in UTF-8, into a Debian changelog that dpkg-parsechangelog reads
# back, newest first and each entry later than the one below it, and the older release's alone into
# the very bytes that 1.0.0 was released with; it refuses two entries at one time, a time past 23:59,
# and a text that names an older version, each by its file and line.
cmake_minimum_required(VERSION 3.20)
include(${BUILD_FACTS})

set(folder ${BUILD_DIR}/changelog_reader)
file(REMOVE_RECURSE ${folder})
file(MAKE_DIRECTORY ${folder})
set(contact "A Maintainer <someone@example.org>")

# read(NAME CHANGELOG VERSION [TEXT]): runs the reader in a CMake of its own on the changelog given
# and, with TEXT, the refusal of older versions on a file holding it; sets NAME_status, NAME_said
# and, when it reads, NAME_debian and NAME_rpm to what it made.
function(read name changelog version)
    set(dir ${folder}/${name})
    file(MAKE_DIRECTORY ${dir})
    file(WRITE ${dir}/CHANGELOG.md "${changelog}")
    set(refusal "")
    if(ARGC GREATER 3)
        file(WRITE ${dir}/README.md "${ARGV3}")
        set(refusal "demorse_refuse_older_versions([==[${dir}/README.md]==])")
    endif()
    file(WRITE ${dir}/run.cmake "\
include([==[${SOURCE_DIR}/cmake/changelog.cmake]==])
set(PROJECT_VERSION ${version})
demorse_read_changelog([==[${dir}/CHANGELOG.md]==] ${version} [==[${contact}]==])
file(WRITE [==[${dir}/debian]==] \"\${DEMORSE_DEBIAN_CHANGES}\")
file(WRITE [==[${dir}/rpm]==] \"\${DEMORSE_RPM_CHANGES}\")
${refusal}
")
    execute_process(COMMAND ${CMAKE_COMMAND} -P ${dir}/run.cmake
        OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
    set(${name}_status ${status} PARENT_SCOPE)
    set(${name}_said "${said}" PARENT_SCOPE)
    if(status EQUAL 0)
        file(READ ${dir}/debian debian)
        file(READ ${dir}/rpm rpm)
        set(${name}_debian "${debian}" PARENT_SCOPE)
        set(${name}_rpm "${rpm}" PARENT_SCOPE)
    endif()
endfunction()

function(expect_equal what got wanted)
    if(NOT got STREQUAL wanted)
        message(FATAL_ERROR "${what} is\n${got}\nand it must be\n${wanted}")
    endif()
endfunction()

# refused(NAME PATTERN): the run NAME failed, saying what PATTERN matches, as one line: CMake breaks
# its messages into lines.
function(refused name pattern)
    if(${name}_status EQUAL 0)
        message(FATAL_ERROR "the reader took the changelog of \"${name}\"")
    endif()
    string(REGEX REPLACE "[ \n]+" " " said "${${name}_said}")
    if(NOT said MATCHES "${pattern}")
        message(FATAL_ERROR "the reader refused \"${name}\" without saying \"${pattern}\":\n${${name}_said}")
    endif()
endfunction()

set(heading "# Changes\n\nWhat changed.\n\n")
set(first "## 1.0.0 (2026-12-20)\n\n- First release: decodes a Morse message given as the only argument, with\n  the 26 letters, the 10 digits and \"ch\", and a space for each word gap.\n")
set(second "## 1.0.1 (2026-12-20 18:30 UTC)\n\n- A fix, the same day, thanks to Zoë.\n\n")

# The entry without a time is at 12:00 UTC, as 1.0.0 was released: its bytes stay as they were.
read(alone "${heading}${first}" 1.0.0)
expect_equal("the Debian changelog of 1.0.0" "${alone_debian}" "\
demorse (1.0.0) unstable; urgency=medium

  * First release: decodes a Morse message given as the only argument, with
    the 26 letters, the 10 digits and \"ch\", and a space for each word gap.

 -- ${contact}  Sun, 20 Dec 2026 12:00:00 +0000
")

read(same_day "${heading}${second}${first}" 1.0.1)
if(NOT same_day_status EQUAL 0)
    message(FATAL_ERROR "the reader refused two releases on one day, the newer with a later time:\n${same_day_said}")
endif()
expect_equal("the rpm changelog of 1.0.1" "${same_day_rpm}" "\
* Sun Dec 20 2026 ${contact} - 1.0.1-1
- A fix, the same day, thanks to Zoë.

* Sun Dec 20 2026 ${contact} - 1.0.0-1
- First release: decodes a Morse message given as the only argument, with
  the 26 letters, the 10 digits and \"ch\", and a space for each word gap.
")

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

# A text of the release that names an older version is refused by its line, counted over UTF-8
# text; a version that only begins or ends like it is not one.
read(stale "${heading}${second}${first}" 1.0.1 "# demorse — decodes Morse\n\nsudo apt install ./demorse_1.0.0_amd64.deb\n")
refused(stale "README.md:3 names 1.0.0, an older version than 1.0.1")
read(stale_at_end "${heading}${second}${first}" 1.0.1 "First came 1.0.0.\n")
refused(stale_at_end "README.md:1 names 1.0.0")
read(others "${heading}${second}${first}" 1.0.1 "demorse 1.0.1, glibc 11.0.0 or 1.0.0.1, 21.0.0 and 1.0.00\n")
if(NOT others_status EQUAL 0)
    message(FATAL_ERROR "the reader refused a text that names no older version:\n${others_said}")
endif()

# Last, as it needs a tool that other checks do not.
find_program(DPKG_PARSECHANGELOG dpkg-parsechangelog)
if(NOT DPKG_PARSECHANGELOG)
    file(REMOVE_RECURSE ${folder})
    message("skipped: dpkg-parsechangelog is not installed (Debian's dpkg-dev) to read the Debian changelog back")
    return()
endif()
set(debian_file ${folder}/same_day/debian)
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
