# cmake -DBUILD_FACTS=FILE -P cmd_examples.cmake: the cmd.exe examples of the Windows read-me and
# HTML manual, as a user types them after unzipping the release to C:\demorse-VERSION-win64: each run
# in the folder its prompt names, in the build's wine prefix, and all that they print compared with
# the lines under the prompts.
cmake_minimum_required(VERSION 3.20)
include(${BUILD_FACTS})
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/scratch_folder.cmake)
find_program(AWK NAMES awk gawk mawk)
if(NOT WINE)
    message("skipped: this Windows build is not run through wine here")
    return()
endif()
if(NOT AWK OR NOT MANUAL_HTML)
    message("skipped: reading the examples needs awk and the HTML manual (mandoc)")
    return()
endif()

execute_process(COMMAND ${WINE} winepath -u "C:\\" OUTPUT_VARIABLE drive_c OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "/$" "" drive_c "${drive_c}")
# C:\ of this run's own, a folder of the prefix's C:\ that the examples' folders are under, as two
# runs share the build's wine prefix.
scratch_folder(run ${drive_c}/cmd_examples)
get_filename_component(run_name ${run} NAME)
set(top demorse-${VERSION}-win64)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --config ${CONFIG} --prefix ${run}/${top}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

execute_process(COMMAND ${AWK} -v batch=${run}/examples.cmd -v under=${run_name} -v expected=${run}/expected
        -v folders=${run}/folders -f ${CMAKE_CURRENT_LIST_DIR}/cmd_examples.awk
        ${run}/${top}/README.txt ${run}/${top}/demorse.html
    COMMAND_ERROR_IS_FATAL ANY)
file(STRINGS ${run}/folders folders ENCODING UTF-8)
list(LENGTH folders count)
foreach(folder IN LISTS folders)
    string(REGEX REPLACE "^C:\\\\" "" folder "${folder}")
    string(REPLACE "\\" "/" folder "${folder}")
    file(MAKE_DIRECTORY ${run}/${folder})
endforeach()
execute_process(COMMAND ${WINE} cmd /c "C:\\${run_name}\\examples.cmd" OUTPUT_VARIABLE printed TIMEOUT 300)
file(READ ${run}/expected expected)
file(READ ${run}/examples.cmd commands)
file(REMOVE_RECURSE ${run})
if(count LESS 6)
    message(FATAL_ERROR "the Windows read-me and manual hold only ${count} cmd.exe examples")
endif()
if(NOT printed STREQUAL expected)
    message(NOTICE
        "The cmd.exe examples\n${commands}printed\n${printed}and the read-me and the manual say\n${expected}")
    message(FATAL_ERROR "the cmd.exe examples print otherwise than the read-me and the manual say")
endif()
message("${count} cmd.exe commands of README.txt and demorse.html print what they say")
