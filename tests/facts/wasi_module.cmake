# cmake -DBUILD_FACTS=FILE -DFACT=imports|memory -P wasi_module.cmake: facts of a WASI module, read
# by wasm/facts.mjs with the runtime's node. imports: the module imports functions of WASI alone,
# and nothing else. memory: its memory never grows, for messages from the empty one to the longest
# that Linux passes, so that it has no heap and no memory beyond what it declares: its static data
# and its stack.
cmake_minimum_required(VERSION 3.20)
include(${BUILD_FACTS})
list(GET EMULATOR 0 node)
set(facts ${SOURCE_DIR}/wasm/facts.mjs)
if(FACT STREQUAL "imports")
    execute_process(COMMAND ${node} --no-warnings ${facts} imports ${DEMORSE}
        OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "\n$" "" imports "${listing}")
    string(REPLACE "\n" ";" imports "${imports}")
    foreach(import IN LISTS imports)
        if(NOT import MATCHES "^wasi_snapshot_preview1\\.[a-z_]+$")
            message(FATAL_ERROR "${DEMORSE} imports ${import}, which is no function of WASI:\n${listing}")
        endif()
    endforeach()
    list(JOIN imports ", " imports)
    message("${DEMORSE} imports ${imports}")
elseif(FACT STREQUAL "memory")
    string(REPEAT ".   " 32766 longest)
    string(APPEND longest ".   . _")
    set(messages "" "." "_ _ _ _ _ _" ". . . .   .   . _ . .   . _ . .   _ _ _       . _ _   _ _ _" "${longest}")
    foreach(message IN LISTS messages)
        execute_process(COMMAND ${node} --no-warnings ${facts} memory ${DEMORSE} "${message}"
            OUTPUT_VARIABLE sizes COMMAND_ERROR_IS_FATAL ANY TIMEOUT 120)
        string(LENGTH "${message}" length)
        if(NOT sizes MATCHES "^([0-9]+) ([0-9]+) 0\n$" OR NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2)
            message(FATAL_ERROR "with a message of ${length} bytes, the module's memory at its start and end, "
                "and its status: ${sizes}")
        endif()
    endforeach()
    message("a memory of ${CMAKE_MATCH_1} bytes that never grows, for a ${length}-byte message and four others")
else()
    message(FATAL_ERROR "FACT is imports or memory, not \"${FACT}\"")
endif()
