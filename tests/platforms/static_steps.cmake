# README.md's steps for the static program, run as a reader of each row of its Install table runs
# them, in a folder that holds the static program of every platform of packaging/platforms.tsv, with
# `uname -m` saying what Linux says on that row's machines: they unpack that machine's program.
# Linux names a machine as its static program's file does, but 32-bit Arm, which it names armv, the
# architecture and l (little-endian), and for which the platforms' file is "arm".
# Usage: cmake -P tests/platforms/static_steps.cmake
cmake_minimum_required(VERSION 3.20)
set(root ${CMAKE_CURRENT_LIST_DIR}/../..)
include(${root}/cmake/platforms.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/scratch_folder.cmake)
find_program(SH sh)
find_program(TAR tar)
if(NOT SH OR NOT TAR)
    message("skipped: the steps are run by sh and tar, and this machine lacks one")
    return()
endif()
set(arm_machines armv5tel armv5tejl armv6l armv7l armv8l)

# The steps up to the install, which needs root: the lines of the sh block that sets `machine`.
file(STRINGS ${root}/README.md lines ENCODING UTF-8)
set(steps "")
set(in_steps OFF)
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^ +" "" line "${line}")
    if(line MATCHES "^machine=")
        set(in_steps ON)
    elseif(in_steps AND (line MATCHES "^```" OR line MATCHES "^sudo "))
        break()
    endif()
    if(in_steps)
        string(APPEND steps "${line}\n")
    endif()
endforeach()
if(steps STREQUAL "")
    message(FATAL_ERROR "README.md's static program steps set no `machine` in an sh block")
endif()

scratch_folder(work ${CMAKE_CURRENT_BINARY_DIR}/static_steps)
file(MAKE_DIRECTORY ${work}/bin ${work}/release)

# A static program for each platform that has one, whose `demorse` names its platform, and the
# machines that take it.
demorse_platforms(platforms)
set(faults "")
foreach(platform IN LISTS platforms)
    demorse_platform_named(${platform})
    set(machines_${platform} "")
    if(demorse_platform_static)
        list(APPEND machines_${platform} ${demorse_platform_static})
    endif()
    if(demorse_platform_triple MATCHES "^arm")
        list(APPEND machines_${platform} ${arm_machines})
    endif()
    if(NOT demorse_platform_static)
        continue()
    endif()
    demorse_release_file(tarball static 1.0.0)
    string(REGEX REPLACE "\\.tar\\.gz$" "" top "${tarball}")
    file(WRITE ${work}/${top}/demorse "${platform}\n")
    execute_process(COMMAND ${TAR} -czf ${work}/release/${tarball} ${top} WORKING_DIRECTORY ${work}
        COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${work}/${top})
    foreach(machine IN LISTS machines_${platform})
        set(program_for_${machine} ${platform})
    endforeach()
endforeach()

# Each row of the table, on each of its machines.
foreach(platform IN LISTS platforms)
    demorse_platform_named(${platform})
    if(NOT demorse_platform_deb AND NOT demorse_platform_rpm AND NOT demorse_platform_static)
        continue()
    endif()
    foreach(machine IN LISTS machines_${platform})
        file(WRITE ${work}/bin/uname "#!/bin/sh\necho ${machine}\n")
        file(CHMOD ${work}/bin/uname PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
        file(REMOVE_RECURSE ${work}/run)
        file(COPY ${work}/release/ DESTINATION ${work}/run)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env "PATH=${work}/bin:$ENV{PATH}" ${SH} -c "${steps}cat demorse"
            WORKING_DIRECTORY ${work}/run RESULT_VARIABLE status OUTPUT_VARIABLE unpacked ERROR_VARIABLE errors)
        string(STRIP "${unpacked}" unpacked)
        if(NOT DEFINED program_for_${machine})
            string(APPEND faults "\n  ${platform}, where `uname -m` says ${machine}: no platform has a static program for it")
        elseif(NOT status EQUAL 0 OR NOT unpacked STREQUAL "${program_for_${machine}}")
            string(APPEND faults "\n  ${platform}, where `uname -m` says ${machine}: unpacked \"${unpacked}\","
                " not the static program of ${program_for_${machine}} ${errors}")
        endif()
    endforeach()
endforeach()
file(REMOVE_RECURSE ${work})

if(faults)
    message(FATAL_ERROR "README.md's static program steps do not take the file of each row:\n"
        "${steps}${faults}")
endif()
message(STATUS "README.md's static program steps take the file of each row of its table, on every machine")
