# cmake -DBUILD_FACTS=FILE -P version_reader.cmake: the version that cmake/changelog_version.cmake
# reads of changelogs written here, as the build reads it before project(): the first entry's, below
# an "## Unreleased" section on top, whether it holds changes or nothing; and each changelog whose
# version cannot be read, refused by its line in words that say why.
cmake_minimum_required(VERSION 3.20)
include(${BUILD_FACTS})
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/scratch_folder.cmake)

scratch_folder(folder ${BUILD_DIR}/version_reader)
file(WRITE ${folder}/read.cmake "
cmake_minimum_required(VERSION 3.20)
include([==[${SOURCE_DIR}/cmake/changelog_version.cmake]==])
demorse_changelog_version(\${CHANGELOG} version)
message(NOTICE \"\${version}\")
")

set(failures "")
set(run 0)
# version(EXPECTED CHANGELOG): reading CHANGELOG stops, saying what EXPECTED matches as one line, or,
# where EXPECTED is "is VERSION", gives VERSION.
function(version expected changelog)
    math(EXPR number "${run} + 1")
    set(run ${number} PARENT_SCOPE)
    file(WRITE ${folder}/${number}/CHANGELOG.md "${changelog}")
    execute_process(COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${folder}/${number}/CHANGELOG.md -P ${folder}/read.cmake
        OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
    string(REGEX REPLACE "[ \n]+" " " one_line "${said}")
    if(expected MATCHES "^is (.*)$")
        if(status EQUAL 0 AND said STREQUAL "${CMAKE_MATCH_1}\n")
            return()
        endif()
    elseif(NOT status EQUAL 0 AND one_line MATCHES "${expected}")
        return()
    endif()
    string(APPEND failures "the version of\n${changelog}\nwas read with status ${status}, saying\n${said}"
        "and it must be read saying \"${expected}\"\n\n")
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

set(heading "# Changes\n\nWhat changed.\n\n")
set(first "## 1.0.0 (2026-12-20)\n\n- First release.\n")
set(second "## 1.0.1 (2026-12-20 18:30 UTC)\n\n- A fix.\n\n")
set(work "## Unreleased\n\n- Work going on,\n  of two lines.\n\n### Fixed\n\n")

# Taken: the first entry, with or without a time of day, below an "## Unreleased" on top or not.
version("is 1.0.0" "${heading}${first}")
version("is 1.0.1" "${heading}${second}${first}")
version("is 1.0.1" "${heading}${work}${second}${first}")
version("is 1.0.0" "${heading}${work}${first}")
version("is 1.0.0" "## Unreleased\n${first}")
version("is 10.20.300" "${heading}## Unreleased\n\n\n## 10.20.300 (2027-01-04)\n\n${first}")

# Refused: a heading above the first entry that reads as neither, by its line; "## Unreleased"
# is one section on top.
version("CHANGELOG.md:5: \"## 1.0.1 \\(2026-12-20 18:30:00 UTC\\)\" is not an entry heading of the form \
\"## VERSION \\(YYYY-MM-DD\\)\" or \"## VERSION \\(YYYY-MM-DD HH:MM UTC\\)\", nor \"## Unreleased\" above \
the entries, and the build takes its version from the first entry"
    "${heading}## 1.0.1 (2026-12-20 18:30:00 UTC)\n\n- A fix.\n\n${first}")
version("CHANGELOG.md:5: \"## \\[Unreleased\\]\" is not an entry heading" "${heading}## [Unreleased]\n\n${first}")
version("CHANGELOG.md:5: \"## unreleased\" is not an entry heading" "${heading}## unreleased\n\n${first}")
version("CHANGELOG.md:5: \"## Unreleased \" is not an entry heading" "${heading}## Unreleased \n\n${first}")
version("CHANGELOG.md:7: \"## Unreleased\" is not an entry heading" "${heading}## Unreleased\n\n## Unreleased\n\n${first}")
version("CHANGELOG.md:5: \"## 1.0.1\" is not an entry heading" "${heading}## 1.0.1\n\n- A fix.\n\n${first}")
# A version that project() and the Windows version resource do not take, three numbers.
foreach(odd IN ITEMS 1.0.1-rc1 1.0 1.0.0.1 v1.0.1 1.0.1~rc1)
    string(REPLACE "." "\\." pattern "${odd}")
    version("CHANGELOG.md:5: \"${pattern}\" is not a version of three numbers, MAJOR\\.MINOR\\.PATCH, and \
the build takes its version from the first entry" "${heading}## ${odd} (2026-12-21)\n\n- A fix.\n\n${first}")
endforeach()
# No entry at all.
foreach(changelog IN ITEMS "${heading}" "${heading}## Unreleased\n\n- Work going on.\n" "")
    version("^CMake Error at .*: CHANGELOG.md has no entry headed \"## VERSION \\(YYYY-MM-DD\\)\" or \
\"## VERSION \\(YYYY-MM-DD HH:MM UTC\\)\", and the build takes its version from the first one" "${changelog}")
endforeach()

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
file(REMOVE_RECURSE ${folder})
message("the build's version is the first entry's of the changelog, below an \"## Unreleased\" on top, and a changelog without one is refused by its line")
