# cmake -DBUILD_FACTS=FILE -DMISSING_TEST=FILE -P googletest_missing.cmake: without GoogleTest, the
# test that stands for the suite fails and says what to install, and configuring the source so
# warns about it once.
cmake_minimum_required(VERSION 3.20)
include(${BUILD_FACTS})
include(${CMAKE_CURRENT_LIST_DIR}/cmake/scratch_folder.cmake)
set(reason "Tests are off: neither an installed GoogleTest nor its sources")

execute_process(COMMAND ${CMAKE_COMMAND} -P ${MISSING_TEST} RESULT_VARIABLE status ERROR_VARIABLE said)
if(status EQUAL 0)
    message(FATAL_ERROR "googletest_missing passed: ctest would pass on no test")
endif()
if(NOT said MATCHES "${reason}")
    message(FATAL_ERROR "googletest_missing failed without saying why: ${said}")
endif()

scratch_folder(scratch ${BUILD_DIR}/googletest_missing_configure)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${scratch} -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
        -DGTEST_SOURCE_DIR=/nonexistent
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(REMOVE_RECURSE ${scratch})
if(NOT status EQUAL 0)
    message(FATAL_ERROR "configuring without GoogleTest failed:\n${output}")
endif()
string(REGEX MATCHALL "${reason}" warnings "${output}")
list(LENGTH warnings count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "configuring without GoogleTest said ${count} times that the tests are off:\n${output}")
endif()
message("googletest_missing fails saying why, and configuring says it once")
