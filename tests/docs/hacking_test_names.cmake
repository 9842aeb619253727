# cmake -DBUILD_FACTS=FILE -P hacking_test_names.cmake: the list of tests in HACKING.md names them as
# ctest -N lists this build's: each name or group it gives is one of them, or one that only another
# build has, and each group of this build's tests is in the list.
cmake_minimum_required(VERSION 3.20)
include(${BUILD_FACTS})
# What only other builds have: the fuzzer, a build without GoogleTest, libc++, the linters and the
# WASI module.
set(other_builds fuzz googletest_missing program/tests_use_libcxx lint page program/imports_wasi_alone
    program/memory_grows_by_what_its_arguments_need program/decodes_messages_of_megabytes
    program/no_memory_for_its_arguments_exits_70)

file(READ ${SOURCE_DIR}/HACKING.md hacking)
if(NOT hacking MATCHES "The tests are, by the names that `ctest -N` lists:\n\n(-[^\n]*(\n[- ][^\n]*)*)")
    message(FATAL_ERROR "HACKING.md has no list after \"The tests are, by the names that `ctest -N` lists:\"")
endif()
set(list_text "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "`[a-z0-9_]+(/[a-z0-9_]+|/…|\\.…)`" listed "${list_text}")
list(TRANSFORM listed REPLACE "`" "")

get_filename_component(cmake_folder ${CMAKE_COMMAND} DIRECTORY)
execute_process(COMMAND ${cmake_folder}/ctest -N --test-dir ${BUILD_DIR} -C ${CONFIG}
    OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" tests "${listing}")
list(TRANSFORM tests REPLACE "^Test +#[0-9]+: " "")
list(LENGTH tests test_count)
if(test_count EQUAL 0)
    message(FATAL_ERROR "ctest -N lists no test in ${BUILD_DIR}")
endif()

set(covered_groups "")
foreach(name IN LISTS listed)
    string(REGEX REPLACE "(/|\\.)…$" "\\1" prefix "${name}")
    set(found OFF)
    foreach(test IN LISTS tests)
        string(FIND "${test}" "${prefix}" at)
        if(at EQUAL 0 AND (NOT prefix STREQUAL name OR test STREQUAL name))
            set(found ON)
            break()
        endif()
    endforeach()
    string(REGEX REPLACE "[/.].*$" "" group "${name}")
    list(APPEND covered_groups ${group})
    if(NOT found AND NOT group IN_LIST other_builds AND NOT name IN_LIST other_builds)
        message(FATAL_ERROR "HACKING.md lists `${name}`, and ctest -N lists no such test")
    endif()
endforeach()
foreach(test IN LISTS tests)
    string(REGEX REPLACE "[/.].*$" "" group "${test}")
    if(NOT group IN_LIST covered_groups)
        message(FATAL_ERROR "ctest -N lists ${test}, and HACKING.md's list of tests names no `${group}/…` or `${group}.…`")
    endif()
endforeach()
list(LENGTH listed listed_count)
message("HACKING.md's ${listed_count} names cover the ${test_count} tests that ctest -N lists")
