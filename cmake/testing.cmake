# How the project's tests are added: each with a time limit that fits the slowest way it runs,
# under qemu-user or wine on a busy machine, and each able to say why it is skipped.

# The time limit, in seconds, of a test that starts demorse a few times.
set(DEMORSE_TEST_TIMEOUT 300)

# Adds a test that ctest reports as skipped, saying why.
function(demorse_skipped_test name reason)
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "skipped: ${reason}")
    set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "skipped: ")
endfunction()

# demorse_script_test(NAME SCRIPT [TIMEOUT SECONDS] [DEFINE VAR=VALUE...]): runs the CMake script
# with the variables given; a script that cannot check its fact here prints "skipped: why".
function(demorse_script_test name script)
    cmake_parse_arguments(PARSE_ARGV 2 test "" TIMEOUT DEFINE)
    if(NOT test_TIMEOUT)
        set(test_TIMEOUT ${DEMORSE_TEST_TIMEOUT})
    endif()
    set(definitions "")
    foreach(definition IN LISTS test_DEFINE)
        list(APPEND definitions "-D${definition}")
    endforeach()
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} ${definitions} -P ${script})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${test_TIMEOUT} SKIP_REGULAR_EXPRESSION "skipped: ")
endfunction()
