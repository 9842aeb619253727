# tests/platforms/rows.cmake run on copies of the files it reads, each with what a removal leaves
# behind: the last cross platform with a static program loses its row, and the check must name each
# preset and file that the row took with it; a copy as it is passes.
# Usage: cmake -DWORK=PREFIX -P tests/platforms/rows_faults.cmake; the copies are in a new folder
# PREFIX.XXXXXX, removed once they pass.
cmake_minimum_required(VERSION 3.20)
set(root ${CMAKE_CURRENT_LIST_DIR}/../..)
include(${root}/cmake/platforms.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/scratch_folder.cmake)
if(NOT WORK)
    message(FATAL_ERROR "usage: cmake -DWORK=PREFIX -P tests/platforms/rows_faults.cmake")
endif()
scratch_folder(work ${WORK})

demorse_platforms(platforms)
set(gone "")
foreach(platform IN LISTS platforms)
    demorse_platform_named(${platform})
    if(demorse_platform_static_preset AND demorse_platform_sysroot)
        set(gone ${platform})
        set(gone_preset ${demorse_platform_preset})
        set(gone_static ${demorse_platform_static_preset})
        set(gone_toolchain ${demorse_platform_triple}.cmake)
    endif()
endforeach()
if(NOT gone)
    message(FATAL_ERROR "packaging/platforms.tsv has no cross platform with a static program to remove")
endif()
# Another platform's toolchain file, for a preset that names the wrong one.
demorse_platform_named(aarch64)
set(other_toolchain ${demorse_platform_triple}.cmake)

# copy(CASE): the files that rows.cmake reads, in a folder CASE of this run's, as `copy` its folder.
function(copy case)
    set(folder ${work}/${case})
    file(MAKE_DIRECTORY ${folder}/cmake ${folder}/packaging ${folder}/tests)
    file(COPY ${root}/cmake/platforms.cmake ${root}/cmake/toolchains DESTINATION ${folder}/cmake)
    file(COPY ${root}/packaging/platforms.tsv DESTINATION ${folder}/packaging)
    file(COPY ${root}/tests/platforms DESTINATION ${folder}/tests)
    file(COPY ${root}/CMakePresets.json DESTINATION ${folder})
    set(copy ${folder} PARENT_SCOPE)
endfunction()
# remove_row(FOLDER PLATFORM): the row of PLATFORM taken out of the copy's table.
function(remove_row folder platform)
    file(READ ${folder}/packaging/platforms.tsv text)
    string(REGEX REPLACE "\n${platform}\t[^\n]*" "" text "${text}")
    file(WRITE ${folder}/packaging/platforms.tsv "${text}")
endfunction()
# edit_preset(FOLDER KIND NAME [FIELD [VALUE]]): the preset NAME of KIND removed from the copy's
# CMakePresets.json, or its FIELD removed, or set to the JSON VALUE.
function(edit_preset folder kind name)
    file(READ ${folder}/CMakePresets.json json)
    string(JSON count LENGTH "${json}" ${kind})
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON found GET "${json}" ${kind} ${i} name)
        if(found STREQUAL name)
            if(ARGC EQUAL 5)
                string(JSON json SET "${json}" ${kind} ${i} ${ARGV3} "${ARGV4}")
            elseif(ARGC EQUAL 4)
                string(JSON json REMOVE "${json}" ${kind} ${i} ${ARGV3})
            else()
                string(JSON json REMOVE "${json}" ${kind} ${i})
            endif()
            file(WRITE ${folder}/CMakePresets.json "${json}")
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "CMakePresets.json has no ${kind} ${name}")
endfunction()

set(failures "")
# expect(CASE FAILS MESSAGE...): rows.cmake on the copy CASE fails (FAILS ON) or passes, and what it
# says of it holds each MESSAGE.
function(expect case fails)
    execute_process(COMMAND ${CMAKE_COMMAND} -P ${copy}/tests/platforms/rows.cmake
        RESULT_VARIABLE status OUTPUT_VARIABLE passed ERROR_VARIABLE error)
    # A fault is said in the error; that it passed, on standard output.
    set(output "${error}")
    if(NOT fails)
        set(output "${passed}")
    endif()
    string(REGEX REPLACE "\n *" " " output "${output}")
    string(REGEX REPLACE "\n *" " " said "${passed}${error}")
    set(problems "")
    if(fails AND status EQUAL 0)
        list(APPEND problems "it passed")
    elseif(NOT fails AND NOT status EQUAL 0)
        list(APPEND problems "it failed")
    endif()
    foreach(expected IN LISTS ARGN)
        string(FIND "${output}" "${expected}" at)
        if(at EQUAL -1)
            list(APPEND problems "it did not say \"${expected}\"")
        endif()
    endforeach()
    if(problems)
        list(JOIN problems ", " problems)
        set(failures "${failures}\n  ${case}: ${problems}; it said: ${said}" PARENT_SCOPE)
    endif()
endfunction()

copy(as_it_is)
expect(as_it_is OFF "has its row in packaging/platforms.tsv")

copy(row_removed)
remove_row(${copy} ${gone})
expect(row_removed ON
    "preset ${gone_preset}: names the toolchain file cmake/toolchains/${gone_toolchain}, and no row"
    "preset ${gone_static}: names the toolchain file cmake/toolchains/${gone_toolchain}, and no row"
    "cmake/toolchains/${gone_toolchain}: the toolchain file of ${gone}, which packaging/platforms.tsv has no row for")

# The row, its configure presets and its toolchain file gone, and the build, test and workflow
# presets left.
copy(configure_presets_removed)
remove_row(${copy} ${gone})
file(REMOVE ${copy}/cmake/toolchains/${gone_toolchain})
edit_preset(${copy} configurePresets ${gone_preset})
edit_preset(${copy} configurePresets ${gone_static})
expect(configure_presets_removed ON
    "build preset ${gone_preset}: its configure preset ${gone_preset} is not in CMakePresets.json"
    "test preset ${gone_static}: its configure preset ${gone_static} is not in CMakePresets.json"
    "workflow preset ${gone_preset}: its configure step ${gone_preset} is not a configure preset")

# A static preset of no toolchain file, as x86-64's, is a platform's too.
copy(static_preset_of_no_row)
edit_preset(${copy} configurePresets ${gone_static} toolchainFile)
remove_row(${copy} ${gone})
expect(static_preset_of_no_row ON "preset ${gone_static}: links statically, and no row")

copy(toolchain_of_another_platform)
edit_preset(${copy} configurePresets ${gone_static} toolchainFile "\"\${sourceDir}/cmake/toolchains/${other_toolchain}\"")
expect(toolchain_of_another_platform ON
    "preset ${gone_static}: the preset of ${gone}, and names the toolchain file cmake/toolchains/${other_toolchain}, which is aarch64's")

copy(shared_file_that_none_names)
file(RENAME ${copy}/cmake/toolchains/linux-cross.cmake ${copy}/cmake/toolchains/old-cross.cmake)
expect(shared_file_that_none_names ON
    "cmake/toolchains/old-cross.cmake: sets no demorse_platform, and no platform's toolchain file names it")

copy(toolchain_file_renamed)
file(RENAME ${copy}/cmake/toolchains/${gone_toolchain} ${copy}/cmake/toolchains/${gone}.cmake)
expect(toolchain_file_renamed ON "cmake/toolchains/${gone}.cmake: the toolchain file of ${gone}, and not named for its triple")

if(failures)
    message(FATAL_ERROR "tests/platforms/rows.cmake does not name what a removed row leaves:${failures}\n"
        "The copies are in ${work}.")
endif()
file(REMOVE_RECURSE ${work})
message(STATUS "tests/platforms/rows.cmake names each preset and toolchain file that ${gone}'s row leaves behind")
