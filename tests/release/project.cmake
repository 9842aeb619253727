# Included by the release's tests, with `scratch` set to a name for this run's folder: a checkout of
# a project of the tests' own, on which the real packaging/release runs as a user runs it. Its one
# platform builds in an instant, and the test drives its packaging/check_release. It sets `checkout`,
# `state` (the stub's, $STUB_STATE), `caller` (the folder the release runs in) and `release`, and
# gives the test the driver `once`, drive(), expect(), expect_left() and expect_release().
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/scratch_folder.cmake)
set(skipped ON)
foreach(tool IN ITEMS bash git setsid pidwait dpkg)
    find_program(${tool}_program ${tool})
    if(NOT ${tool}_program)
        message("skipped: packaging/release needs ${tool} (Debian's bash, git, util-linux, procps and dpkg)")
        return()
    endif()
endforeach()
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT architecture STREQUAL amd64)
    message("skipped: packaging/release makes a release on amd64, and this is ${architecture}")
    return()
endif()
set(skipped OFF)

scratch_folder(folder ${BUILD_DIR}/${scratch})
set(checkout ${folder}/checkout)
set(state ${folder}/state)
set(caller ${folder}/caller)

# The project: the release script and the platforms' reader as they are, one platform, this
# machine's, whose preset configures a project that makes nothing but its version, and whose Debian
# package a cpack of the test's own makes, and checks of the test's own. The platform's row has a
# preset and a Debian package alone, in the table's own columns.
file(COPY ${SOURCE_DIR}/packaging/release ${SOURCE_DIR}/packaging/platforms.sh DESTINATION ${checkout}/packaging)
file(WRITE ${checkout}/CHANGELOG.md "## 1.0.0 (2027-01-04)\n\n- The first release.\n")
file(WRITE ${folder}/stubs/cpack [[#!/bin/sh
[ "$2" = DEB ] || exit 1
echo "a package" >demorse_1.0.0_amd64.deb
echo "CPack: - package: $PWD/demorse_1.0.0_amd64.deb generated."
]])
file(WRITE ${checkout}/packaging/checks/linters.sh "#!/bin/sh\necho 'checked demorse_1.0.0_amd64.deb: lintian'\n")
file(CHMOD ${folder}/stubs/cpack ${checkout}/packaging/checks/linters.sh
    PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{PATH} "${folder}/stubs:$ENV{PATH}")
file(STRINGS ${SOURCE_DIR}/packaging/platforms.tsv header REGEX "^platform\t")
string(REPLACE "\t" ";" columns "${header}")
set(row "")
foreach(column IN LISTS columns)
    if(column STREQUAL platform)
        set(value fake)
    elseif(column STREQUAL preset)
        set(value fake)
    elseif(column STREQUAL deb)
        set(value amd64)
    else()
        set(value -)
    endif()
    list(APPEND row ${value})
endforeach()
string(REPLACE ";" "\t" row "${row}")
file(WRITE ${checkout}/packaging/platforms.tsv "${header}\n${row}\n")
file(WRITE ${checkout}/tests/platforms/presets.cmake "# The one preset is its own workflow.\n")
file(WRITE ${checkout}/CMakePresets.json [[
{"version": 3, "configurePresets": [{"name": "fake", "binaryDir": "${sourceDir}/build"}]}
]])
file(WRITE ${checkout}/CMakeLists.txt [[
cmake_minimum_required(VERSION 3.20)
project(fake NONE)
file(WRITE ${CMAKE_BINARY_DIR}/version "1.0.0\n")
file(TOUCH $ENV{STUB_STATE}/built)
]])
# The first release to reach the check while $STUB_STATE/hold is there waits in it, with a child of
# its own, until the test lets it go, 30 s at most; ended by SIGTERM, it writes into the release
# folder, as a tool that is ended may, half a second later. The check fails where $STUB_STATE/fail is.
# Like the real checks, it works in a folder that mktemp makes in TMPDIR.
file(WRITE ${checkout}/packaging/check_release [[#!/bin/sh
mktemp -d >/dev/null || exit 1
if [ -e "$STUB_STATE/hold" ] && mkdir "$STUB_STATE/held" 2>/dev/null; then
    trap 'sleep 0.5; mkdir -p "$1"; echo ended >"$1/check.log"; exit 1' TERM
    # What sh says of the loop's sleep that the signal ends is not the release's to say.
    exec 2>/dev/null
    sleep 300 &
    echo "$$ $!" >"$STUB_STATE/processes"
    : >"$STUB_STATE/started"
    for _ in $(seq 600); do
        [ ! -e "$STUB_STATE/go" ] || break
        sleep 0.05
    done
    kill "$!"
fi
if [ -e "$STUB_STATE/fail" ]; then
    echo "packaging/check_release: demorse-1.0.0.tar.gz is not as it must be" >&2
    exit 1
fi
echo "packaging/check_release: every release file is as it must be"
]])
file(CHMOD ${checkout}/packaging/check_release PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(COMMAND git init -q COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY ${checkout})
execute_process(COMMAND git add -A COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY ${checkout})
execute_process(COMMAND git -c user.name=Test -c user.email=test@example.org commit -q -m fake
    COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY ${checkout})
set(ENV{STUB_STATE} ${state})
# The caller's TMPDIR, which the release does not use, is not there.
set(ENV{TMPDIR} ${folder}/no_tmpdir)
set(release ${checkout}/packaging/release)

# Each driver prints "NAME VALUE" lines: the statuses of the releases it ran, and "running PID STAT"
# for a process of the held check that still runs; `once` runs the release once.
set(once [[
status=0
"$1" "$2" >"$STUB_STATE/first.out" 2>"$STUB_STATE/first.said" || status=$?
echo "first $status"
]])


set(failures "")
function(expect what actual expected)
    if(NOT "${actual}" STREQUAL "${expected}")
        string(APPEND failures "${what}:\n${actual}\nand not\n${expected}\n\n")
        set(failures "${failures}" PARENT_SCOPE)
    endif()
endfunction()
# drive(DRIVER DIR [ARGUMENTS...] [FAIL]): the caller's folder, holding an empty folder empty/, and
# the stub's state made anew, the driver run with DIR, its lines as variables of the caller's, and
# "NAME_out" and "NAME_said" what each release wrote. FAIL makes the check fail.
macro(drive driver dir)
    file(REMOVE_RECURSE ${state} ${caller})
    file(MAKE_DIRECTORY ${state} ${caller}/empty)
    set(arguments ${ARGN})
    if("FAIL" IN_LIST arguments)
        file(TOUCH ${state}/fail)
        list(REMOVE_ITEM arguments FAIL)
    endif()
    execute_process(COMMAND bash -c "${${driver}}" driver ${release} ${dir} ${arguments}
        WORKING_DIRECTORY ${caller} OUTPUT_VARIABLE lines COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "[^\n]+" lines "${lines}")
    set(running "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^running (.*)")
            string(APPEND running "${CMAKE_MATCH_1} ")
        elseif(line MATCHES "^([a-z_]+) (.*)$")
            set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
        endif()
    endforeach()
    foreach(run IN ITEMS first second)
        foreach(stream IN ITEMS out said)
            set(${run}_${stream} "")
            if(EXISTS ${state}/${run}.${stream})
                file(READ ${state}/${run}.${stream} ${run}_${stream})
            endif()
        endforeach()
    endforeach()
endmacro()
# expect_left(WHAT ENTRIES): the caller's folder holds ENTRIES, as find lists them, and nothing else.
function(expect_left what expected)
    execute_process(COMMAND find . -mindepth 1 WORKING_DIRECTORY ${caller}
        OUTPUT_VARIABLE left COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "[^\n]+" left "${left}")
    list(SORT left)
    list(SORT expected)
    expect("${what}: the caller's folder holds" "${left}" "${expected}")
    set(failures "${failures}" PARENT_SCOPE)
endfunction()
# expect_release(WHAT DIR): DIR holds the release and its sums, which hold.
function(expect_release what dir)
    execute_process(COMMAND sha256sum --strict -c SHA256SUMS WORKING_DIRECTORY ${caller}/${dir}
        OUTPUT_VARIABLE checked ERROR_VARIABLE checked RESULT_VARIABLE status)
    string(REGEX MATCHALL "[^\n]+" checked "${checked}")
    list(SORT checked)
    expect("${what}: sha256sum -c SHA256SUMS in ${dir} said" "${status} ${checked}"
        "0 demorse-1.0.0.tar.gz: OK;demorse_1.0.0_amd64.deb: OK")
    set(failures "${failures}" PARENT_SCOPE)
endfunction()
