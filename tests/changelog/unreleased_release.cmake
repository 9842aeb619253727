# cmake -DBUILD_FACTS=FILE -P unreleased_release.cmake: packaging/release, run on a git checkout of
# its own whose last commit's CHANGELOG.md logs changes under "## Unreleased" on top, refuses before
# it builds anything, naming the heading's line and saying what to do, and makes no DIR; an empty
# "## Unreleased", and one below an entry (which the first build's packages refuse), pass that check.
# The checkout holds the script and the changelog alone, so that a release that passes the check
# ends where it looks for the rest.
cmake_minimum_required(VERSION 3.20)
include(${BUILD_FACTS})
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/scratch_folder.cmake)
find_program(BASH bash)
find_program(GIT git)
find_program(DPKG dpkg)
if(NOT BASH OR NOT GIT OR NOT DPKG)
    message("skipped: packaging/release needs bash, git and dpkg")
    return()
endif()
execute_process(COMMAND ${DPKG} --print-architecture OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT architecture STREQUAL "amd64")
    message("skipped: packaging/release runs on amd64 alone, and this is ${architecture}")
    return()
endif()

scratch_folder(folder ${BUILD_DIR}/unreleased_release)
set(checkout ${folder}/checkout)
file(COPY ${SOURCE_DIR}/packaging/release DESTINATION ${checkout}/packaging)
file(REAL_PATH ${folder} folder)
set(ENV{GIT_CONFIG_GLOBAL} /dev/null)
set(ENV{GIT_CONFIG_NOSYSTEM} 1)
foreach(who IN ITEMS AUTHOR COMMITTER)
    set(ENV{GIT_${who}_NAME} "A Maintainer")
    set(ENV{GIT_${who}_EMAIL} "someone@example.org")
endforeach()
execute_process(COMMAND ${GIT} init -q WORKING_DIRECTORY ${checkout} COMMAND_ERROR_IS_FATAL ANY)

set(failures "")
set(run 0)
# release(CHANGELOG STATUS SAID): the release of a commit whose CHANGELOG.md is CHANGELOG exits
# with STATUS, and says SAID on its standard error, or, where SAID is "past", anything that does
# not name the changelog, and nothing on its standard output; it makes no DIR.
function(release changelog expected_status expected_said)
    math(EXPR number "${run} + 1")
    set(run ${number} PARENT_SCOPE)
    file(WRITE ${checkout}/CHANGELOG.md "${changelog}")
    execute_process(COMMAND ${GIT} add -A WORKING_DIRECTORY ${checkout} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${GIT} commit -q --allow-empty -m "Release ${number}"
        WORKING_DIRECTORY ${checkout} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${checkout}/packaging/release ${folder}/out-${number} WORKING_DIRECTORY ${folder}
        OUTPUT_VARIABLE out ERROR_VARIABLE said RESULT_VARIABLE status)
    set(as_said OFF)
    if(expected_said STREQUAL "past")
        if(NOT status EQUAL 0 AND NOT said MATCHES "CHANGELOG|Unreleased")
            set(as_said ON)
        endif()
    elseif(status STREQUAL expected_status AND said STREQUAL expected_said)
        set(as_said ON)
    endif()
    if(NOT as_said OR NOT out STREQUAL "" OR EXISTS ${folder}/out-${number})
        string(APPEND failures "the release of\n${changelog}\nexited with ${status} and said\n${out}${said}"
            "and it must exit with ${expected_status} and say\n${expected_said}\nmaking no DIR\n\n")
        set(failures "${failures}" PARENT_SCOPE)
    endif()
endfunction()

set(heading "# Changes\n\nWhat changed.\n\n")
set(released "## 1.0.0 (2026-12-20)\n\n- First release.\n")
set(refused "packaging/release: CHANGELOG.md:5: \"## Unreleased\" holds changes, and a release is made of a \
version: give them one and the day, \"## VERSION (YYYY-MM-DD)\", and commit\n")
release("${heading}## Unreleased\n\n- Work going on.\n\n${released}" 1 "${refused}")
release("${heading}## Unreleased\n\n\n### Fixed\n\n${released}" 1 "${refused}")
release("${heading}## Unreleased\n  \n- Work going on.\n" 1 "${refused}")
release("${heading}## Unreleased\n\n${released}" 1 past)
release("${heading}## Unreleased\n \n\n${released}" 1 past)
release("${heading}${released}\n## Unreleased\n\n- Work going on.\n" 1 past)

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
file(REMOVE_RECURSE ${folder})
message("packaging/release refuses a commit whose changelog logs changes under \"## Unreleased\" on top, naming it")
