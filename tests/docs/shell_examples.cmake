# cmake -DBUILD_FACTS=FILE -P shell_examples.cmake: the shell examples of README.md and of the Unix
# manual page, run in a folder of their own with this build's demorse first on PATH, print exactly
# the lines that the documents show under them.
cmake_minimum_required(VERSION 3.20)
include(${BUILD_FACTS})
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/scratch_folder.cmake)
find_program(SH sh)
find_program(AWK NAMES awk gawk mawk)
if(NOT SH OR NOT AWK)
    message("skipped: the examples are run by sh and read by awk, and this machine lacks one")
    return()
endif()

scratch_folder(folder ${BUILD_DIR}/shell_examples)
file(MAKE_DIRECTORY ${folder}/bin ${folder}/work)
set(documents ${SOURCE_DIR}/README.md ${UNIX_MANUAL_PAGE})
execute_process(COMMAND ${AWK} -v script=${folder}/examples.sh -v expected=${folder}/expected
        -v sources=${folder}/sources -f ${CMAKE_CURRENT_LIST_DIR}/shell_examples.awk ${documents}
    COMMAND_ERROR_IS_FATAL ANY)
file(STRINGS ${folder}/sources sources ENCODING UTF-8)
foreach(document IN LISTS documents)
    if(NOT document IN_LIST sources)
        message(FATAL_ERROR "${document} shows no shell example")
    endif()
endforeach()

# demorse on PATH, through the emulator or wine where this build needs one.
set(command "")
foreach(word IN LISTS EMULATOR WINE DEMORSE)
    string(REPLACE "'" "'\\''" word "${word}")
    string(APPEND command " '${word}'")
endforeach()
file(WRITE ${folder}/bin/demorse "#!/bin/sh\nexec${command} \"$@\"\n")
file(CHMOD ${folder}/bin/demorse PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

execute_process(COMMAND ${CMAKE_COMMAND} -E env "PATH=${folder}/bin:$ENV{PATH}" ${SH} ${folder}/examples.sh
    WORKING_DIRECTORY ${folder}/work OUTPUT_VARIABLE printed ERROR_VARIABLE errors TIMEOUT 120)
file(READ ${folder}/expected expected)
file(READ ${folder}/examples.sh commands)
list(LENGTH sources count)
file(REMOVE_RECURSE ${folder})
if(NOT printed STREQUAL expected)
    message(NOTICE "The examples\n${commands}printed\n${printed}${errors}and the documents say\n${expected}")
    message(FATAL_ERROR "the shell examples print otherwise than README.md and the manual page say")
endif()
message("${count} shell commands of README.md and the manual page print what they say")
