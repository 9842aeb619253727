# cmake -DBUILD_FACTS=FILE -P valgrind.cmake: under valgrind, demorse makes no error and allocates
# nothing on the heap, for messages from the empty one to the longest that the system passes.
cmake_minimum_required(VERSION 3.20)
include(${BUILD_FACTS})
include(${SOURCE_DIR}/cmake/elf.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/scratch_folder.cmake)
find_program(VALGRIND valgrind)
if(NOT VALGRIND)
    message("skipped: valgrind is not installed (Debian's valgrind)")
    return()
elseif(WASI)
    message("skipped: valgrind does not run a WASI module: \
program/memory_grows_by_what_its_arguments_need shows it has no heap")
    return()
elseif(CROSSCOMPILING)
    message("skipped: this demorse is built for another machine, which valgrind does not run")
    return()
elseif(SANITIZER_HEAP)
    message("skipped: this demorse is built with AddressSanitizer, or another sanitizer whose runtime stands in \
for malloc, which valgrind does not run")
    return()
elseif(NOT READELF)
    message("skipped: telling how demorse is linked needs readelf")
    return()
endif()
elf_libraries(${DEMORSE} libraries interpreter)
if(interpreter STREQUAL "")
    message("skipped: this demorse is linked statically, and valgrind cannot stand in for its malloc to count the heap")
    return()
endif()

# A library that the environment preloads, as faketime does, allocates for itself: demorse runs
# without it.
set(command ${CMAKE_COMMAND} -E env --unset=LD_PRELOAD ${VALGRIND} --error-exitcode=99 --leak-check=full)
# Where valgrind cannot read the debugging information of demorse, it runs a copy in this folder.
scratch_folder(copy_folder ${CMAKE_CURRENT_BINARY_DIR}/without_debugging_information)
get_filename_component(name ${DEMORSE} NAME)
# The longest message beside either program; valgrind starts its tool with a variable of its own,
# for which the page to spare is left.
execute_process(COMMAND ${PRINT_LONGEST_MESSAGE} ${command} ${DEMORSE} ${copy_folder}/${name}
    OUTPUT_VARIABLE longest COMMAND_ERROR_IS_FATAL ANY)
string(LENGTH "${longest}" longest_length)
set(messages "" "." "_ _ _ _ _ _" ". . . .   .   . _ . .   . _ . .   _ _ _       . _ _   _ _ _" "${longest}")

# Runs `program` under valgrind with `message`; status and report are what valgrind returned and
# wrote on standard error. With --error-exitcode, 99 is an error that valgrind found in the program,
# and any other failure is valgrind's own or the program's.
function(run_under_valgrind program message)
    execute_process(COMMAND ${command} ${program} "${message}"
        OUTPUT_QUIET ERROR_VARIABLE report RESULT_VARIABLE status TIMEOUT 120)
    set(status "${status}" PARENT_SCOPE)
    set(report "${report}" PARENT_SCOPE)
endfunction()

# Valgrind's own complaints are lines of its own, "valgrind: ..." where it could not start the
# program and "==PID== Valgrind: ..." where it gave up on it; demorse writes neither.
set(valgrind_line "(^|\n)(==[0-9]+== )?[Vv]algrind: ")
set(in_copy "")

function(copy_without_debugging_information program copy)
    get_filename_component(folder ${copy} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    execute_process(COMMAND ${OBJCOPY} --strip-debug ${program} ${copy} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# Sets allocations to the count of blocks that `program` allocates with `message`, under valgrind,
# and fails where valgrind finds an error. Valgrind gives up on some debugging information that
# compilers write, such as some of DWARF 5: the program that ships has none, and from then on a
# copy without it is run in the program's place. Where valgrind cannot run the program at all,
# the test is skipped with valgrind's words.
macro(count_allocations program message)
    get_filename_component(name ${program} NAME)
    string(LENGTH "${message}" length)
    set(run ${program})
    if(in_copy)
        set(run ${copy_folder}/${name})
        if(NOT EXISTS ${run})
            copy_without_debugging_information(${program} ${run})
        endif()
    endif()
    run_under_valgrind(${run} "${message}")
    if(NOT status MATCHES "^(0|99)$" AND NOT in_copy AND report MATCHES "${valgrind_line}debuginfo reader: ")
        if(NOT OBJCOPY)
            message(NOTICE "${report}")
            message("skipped: valgrind cannot read the debugging information of ${name}, and the build found no \
objcopy to strip it with")
            file(REMOVE_RECURSE ${copy_folder})
            return()
        endif()
        set(in_copy ", in a copy without the debugging information that valgrind cannot read")
        set(run ${copy_folder}/${name})
        copy_without_debugging_information(${program} ${run})
        run_under_valgrind(${run} "${message}")
    endif()
    if(status EQUAL 99)
        message(NOTICE "${report}")
        message(FATAL_ERROR "valgrind found an error in ${name} with a message of ${length} bytes${in_copy}")
    elseif(NOT status EQUAL 0 AND report MATCHES "${valgrind_line}")
        # Valgrind's first lines say what stopped it; its whole report is above them.
        string(REGEX MATCHALL "${valgrind_line}[^\n]*" words "${report}")
        list(SUBLIST words 0 3 words)
        list(TRANSFORM words REPLACE "^\n?(==[0-9]+== )?[Vv]algrind: +" "")
        list(JOIN words " " words)
        message(NOTICE "${report}")
        message("skipped: valgrind could not run ${name} (status ${status}): ${words}")
        file(REMOVE_RECURSE ${copy_folder})
        return()
    elseif(NOT status EQUAL 0)
        message(NOTICE "${report}")
        message(FATAL_ERROR
            "${name} ended with status ${status} under valgrind with a message of ${length} bytes${in_copy}")
    endif()
    string(REGEX MATCH "total heap usage: ([0-9,]+) allocs" counted "${report}")
    if(NOT counted)
        message(NOTICE "${report}")
        message(FATAL_ERROR "valgrind counted no heap usage of ${name} with a message of ${length} bytes${in_copy}")
    endif()
    string(REPLACE "," "" allocations "${CMAKE_MATCH_1}")
endmacro()

# A sanitizer's runtime, such as UndefinedBehaviorSanitizer's alone, may allocate for itself before
# main, and does so as much in the probe, linked as demorse is.
set(runtime_allocations 0)
if(SANITIZED)
    count_allocations(${C_LIBRARY_PROBE} "")
    set(runtime_allocations ${allocations})
endif()
foreach(message IN LISTS messages)
    count_allocations(${DEMORSE} "${message}")
    if(NOT allocations EQUAL runtime_allocations)
        message(NOTICE "${report}")
        message(FATAL_ERROR "demorse allocated on the heap with a message of ${length} bytes${in_copy}")
    endif()
endforeach()
file(REMOVE_RECURSE ${copy_folder})
set(beside "")
if(NOT runtime_allocations EQUAL 0)
    set(beside ", beside the ${runtime_allocations} of the sanitizer's runtime")
endif()
message("no error and 0 allocations${beside}, for a ${longest_length}-byte message and four others${in_copy}")
