# cmake -DBUILD_FACTS=FILE -P arguments.cmake: which arguments packaging/release refuses, with which
# line and status, and which it takes, before it builds anything: a copy of the script runs in a
# folder that is no git checkout, so that a DIR it takes ends in its refusal to release what is not a
# checkout's last commit.
cmake_minimum_required(VERSION 3.20)
include(${BUILD_FACTS})
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/scratch_folder.cmake)
find_program(BASH bash)
if(NOT BASH)
    message("skipped: there is no bash here to run packaging/release with")
    return()
endif()

scratch_folder(folder ${BUILD_DIR}/release_arguments)
set(checkout ${folder}/checkout)
set(caller ${folder}/caller)
file(COPY ${SOURCE_DIR}/packaging/release DESTINATION ${checkout}/packaging)
# A full out/ in the checkout, which a relative out must not name.
file(WRITE ${checkout}/out/demorse-0.9.0.tar.gz "an older release")
file(MAKE_DIRECTORY ${caller})
file(REAL_PATH ${caller} caller)
file(REAL_PATH ${checkout} checkout)
set(odd [==[q'uote "dq" $x\ -]==])
file(WRITE ${caller}/full/demorse-0.9.0.tar.gz "an older release")
# CMake's own file commands read a backslash as a folder separator.
execute_process(COMMAND ${BASH} -c [[mkdir -p "$1/full" && echo 'an older release' >"$1/full/SHA256SUMS"]] bash
    ${caller}/${odd} COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${caller}/plain "a file")
file(MAKE_DIRECTORY ${caller}/empty)

set(usage "usage: packaging/release DIR\n")
set(refused "packaging/release: ${caller}")
set(not_empty "is not empty, and the release is made into an empty or new folder\n")
set(taken "packaging/release: ${checkout} is not a git checkout, and the release is made of its last commit")

set(failures "")
# run(STATUS IS|BEGINS SAID ARGUMENTS...): the release, run from the caller's folder with
# ARGUMENTS, exits with STATUS and writes on its standard error one line that is SAID or begins
# with it, and nothing on its standard output.
function(run expected_status how expected_said)
    execute_process(COMMAND ${checkout}/packaging/release ${ARGN} WORKING_DIRECTORY ${caller}
        OUTPUT_VARIABLE out ERROR_VARIABLE said RESULT_VARIABLE status)
    string(FIND "${said}" "${expected_said}" at)
    string(FIND "${said}" "\n" line_end)
    string(LENGTH "${said}" length)
    math(EXPR last "${length} - 1")
    set(as_said OFF)
    if(how STREQUAL IS AND said STREQUAL expected_said)
        set(as_said ON)
    elseif(how STREQUAL BEGINS AND at EQUAL 0 AND line_end EQUAL last)
        set(as_said ON)
    endif()
    if(NOT status STREQUAL expected_status OR NOT as_said OR NOT out STREQUAL "")
        string(APPEND failures "packaging/release [${ARGN}] exited with ${status} and said\n${out}${said}"
            "and it must exit with ${expected_status} and say\n${expected_said}\n\n")
        set(failures "${failures}" PARENT_SCOPE)
    endif()
endfunction()

# Refused with the usage line: the wrong number of arguments, and anything that is an option.
run(2 IS "${usage}")
run(2 IS "${usage}" new other)
run(2 IS "${usage}" --out)
run(2 IS "${usage}" -)
run(2 IS "${usage}" --help)
run(2 IS "${usage}" "")
# Refused as a folder that cannot hold the release, named as the caller's folder resolves it.
run(1 IS "${refused}/full ${not_empty}" full)
run(1 IS "${refused}/full ${not_empty}" ${caller}/full)
run(1 IS "${refused}/empty/../full ${not_empty}" empty/../full)
run(1 IS "${refused}/${odd}/full ${not_empty}" ${odd}/full)
run(1 IS "${refused}/plain is not a folder, and the release is made into an empty or new folder\n" plain)
run(1 IS "${refused}/plain is not a folder, and ${caller}/plain/out is made in it\n" plain/out)
# Taken: the caller's own out/, empty or new folders whatever their names, and ./- for a folder -.
run(1 BEGINS "${taken}" out)
run(1 BEGINS "${taken}" empty)
run(1 BEGINS "${taken}" new/out)
run(1 BEGINS "${taken}" ./-)
run(1 BEGINS "${taken}" ./--out)
run(1 BEGINS "${taken}" ${odd}/out)
run(1 BEGINS "${taken}" ${caller}/${odd}/new)
# Taken, and refused alike, in a folder that is in no git checkout at all, as where the source
# archive is unpacked: git finds none above the copy's folder.
set(ENV{GIT_CEILING_DIRECTORIES} ${folder})
run(1 BEGINS "${taken}: " out)
run(1 BEGINS "${taken}: " new/out)
unset(ENV{GIT_CEILING_DIRECTORIES})
# Taken whatever the caller's TMPDIR, which the release does not use: missing, or a file.
foreach(tmpdir IN ITEMS ${folder}/missing ${caller}/plain)
    set(ENV{TMPDIR} ${tmpdir})
    run(1 BEGINS "${taken}" new/out)
endforeach()
unset(ENV{TMPDIR})

# Nothing made, in the caller's folder or the checkout, listed by find, as CMake's own listing reads a
# backslash as a folder separator.
function(expect_left folder expected)
    execute_process(COMMAND find . -mindepth 1 WORKING_DIRECTORY ${folder}
        OUTPUT_VARIABLE left COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" left "${left}")
    list(SORT left)
    list(SORT expected)
    if(NOT left STREQUAL expected)
        string(APPEND failures "${folder} holds\n${left}\nand it must hold what the test made alone\n${expected}\n")
        set(failures "${failures}" PARENT_SCOPE)
    endif()
endfunction()
expect_left(${caller}
    "./full;./full/demorse-0.9.0.tar.gz;./${odd};./${odd}/full;./${odd}/full/SHA256SUMS;./plain;./empty;")
expect_left(${checkout} "./out;./out/demorse-0.9.0.tar.gz;./packaging;./packaging/release;")
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
file(REMOVE_RECURSE ${folder})
message("packaging/release refuses options, full folders and files, and takes any other DIR as the caller's")
