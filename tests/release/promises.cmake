# cmake -DBUILD_FACTS=FILE -P promises.cmake: what packaging/release promises of its DIR, run as a user
# runs it on a checkout of a project of the test's own, whose one platform builds in an instant and
# whose packaging/check_release the test drives. The files are put in DIR, new or empty, only when
# the check passes; of two releases into one DIR one wins and the other says so; and a release
# ended by SIGTERM, SIGINT or SIGHUP ends all it started, leaves nothing and exits with 128 and the
# signal's number. In every case, nothing but DIR is left where the release ran.
cmake_minimum_required(VERSION 3.20)
include(${BUILD_FACTS})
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

# A folder of this run's own, so that two runs in one build folder do not meet.
execute_process(COMMAND mktemp -d ${BUILD_DIR}/release_promises.XXXXXX OUTPUT_VARIABLE folder
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(checkout ${folder}/checkout)
set(state ${folder}/state)
set(caller ${folder}/caller)

# The project: the release script and the platforms' reader as they are, one platform whose preset
# configures a project that makes nothing but its version, and a check of the test's own. The
# platform's row has a preset and nothing else, in the table's own columns.
file(COPY ${SOURCE_DIR}/packaging/release ${SOURCE_DIR}/packaging/platforms.sh DESTINATION ${checkout}/packaging)
file(STRINGS ${SOURCE_DIR}/packaging/platforms.tsv header REGEX "^platform\t")
string(REPLACE "\t" ";" columns "${header}")
set(row "")
foreach(column IN LISTS columns)
    if(column STREQUAL platform)
        set(value fake)
    elseif(column STREQUAL preset)
        set(value fake)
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
file(WRITE ${checkout}/packaging/check_release [[#!/bin/sh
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
set(release ${checkout}/packaging/release)

# Each driver prints "NAME VALUE" lines: the statuses of the releases it ran, and "running PID STAT"
# for a process of the held check that still runs.
set(once [[
status=0
"$1" "$2" >"$STUB_STATE/first.out" 2>"$STUB_STATE/first.said" || status=$?
echo "first $status"
]])
set(wait_for_the_check [[
for _ in $(seq 600); do
    [ ! -e "$STUB_STATE/started" ] || break
    sleep 0.05
done
]])
string(CONCAT two_at_once [[
: >"$STUB_STATE/hold"
"$1" "$2" >"$STUB_STATE/first.out" 2>"$STUB_STATE/first.said" &
first=$!
]] "${wait_for_the_check}" [[
status=0
"$1" "$2" >"$STUB_STATE/second.out" 2>"$STUB_STATE/second.said" || status=$?
echo "second $status"
: >"$STUB_STATE/go"
status=0
wait "$first" || status=$?
echo "first $status"
]])
# Job control gives the release a process group of its own, where SIGINT is not ignored.
string(CONCAT ended_by_signal [[
: >"$STUB_STATE/hold"
set -m
"$1" "$2" >"$STUB_STATE/first.out" 2>"$STUB_STATE/first.said" &
release=$!
set +m
]] "${wait_for_the_check}" [[
kill "-$3" "$release"
status=0
wait "$release" || status=$?
echo "first $status"
for pid in $(cat "$STUB_STATE/processes"); do
    how=$(ps -o stat= -p "$pid" || true)
    case $how in '' | Z*) ;; *) echo "running $pid $how" ;; esac
done
# What ran on after the release is waited for, so that what it leaves is seen.
for pid in $(cat "$STUB_STATE/processes"); do
    for _ in $(seq 100); do
        case $(ps -o stat= -p "$pid" || true) in '' | Z*) break ;; esac
        sleep 0.05
    done
done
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
    expect("${what}: sha256sum -c SHA256SUMS in ${dir} said" "${status} ${checked}" "0 demorse-1.0.0.tar.gz: OK\n")
    set(failures "${failures}" PARENT_SCOPE)
endfunction()
set(released "./empty;./empty/SHA256SUMS;./empty/demorse-1.0.0.tar.gz")
set(released_new "./empty;./new;./new/out;./new/out/SHA256SUMS;./new/out/demorse-1.0.0.tar.gz")

# A release that passes its check, into a new DIR two folders deep and into an empty one, which
# keeps its mode: DIR holds the files and the sums, and its last line says so.
drive(once new/out)
expect("a release into new/out exited with" "${first}" 0)
string(REGEX MATCH "[^\n]*\n$" last_line "${first_out}")
expect("a release into new/out said last" "${last_line}"
    "packaging/release: the release of 1.0.0 is in ${caller}/new/out\n")
expect_release("a release into new/out" new/out)
expect_left("after a release into new/out" "${released_new}")
execute_process(COMMAND bash -c "chmod 0750 empty && '${release}' empty >/dev/null && stat -c %a empty"
    WORKING_DIRECTORY ${caller} OUTPUT_VARIABLE mode OUTPUT_STRIP_TRAILING_WHITESPACE)
expect("a release into an empty folder of mode 0750 left it of mode" "${mode}" 750)
expect_release("a release into empty" empty)

# A check that fails: no release, and DIR as it was.
foreach(dir IN ITEMS new/out empty)
    drive(once ${dir} FAIL)
    expect("a release into ${dir} whose check fails exited with" "${first}" 1)
    expect("a release into ${dir} whose check fails said" "${first_said}"
        "packaging/check_release: demorse-1.0.0.tar.gz is not as it must be\n")
    expect_left("after a release into ${dir} whose check fails" ./empty)
endforeach()

# Two releases into one DIR, new and then empty: the one that reaches the end second, while the
# other waits in its check, is put in place, and the other says that it found DIR taken.
foreach(dir IN ITEMS new/out empty)
    drive(two_at_once ${dir})
    expect("the second release into ${dir} exited with" "${second}" 0)
    expect("the first release into ${dir}, ended after the second, exited with" "${first}" 1)
    string(REGEX REPLACE "/.*" "" top ${dir})
    expect("the first release into ${dir} said" "${first_said}"
        "packaging/release: ${caller}/${top} has been filled by another release while this one ran, and no release is moved into it\n")
    if(dir STREQUAL empty)
        expect_left("after two releases into ${dir}" "${released}")
    else()
        expect_left("after two releases into ${dir}" "${released_new}")
    endif()
    expect_release("after two releases into ${dir}" ${dir})
endforeach()

# A release ended by a signal in its check, that and the check's child: no DIR made, an empty one
# left as it was, SIGTERM into both and the other two into a new one.
foreach(signal IN ITEMS TERM:143:new/out:empty INT:130:new/out HUP:129:new/out)
    string(REPLACE ":" ";" signal "${signal}")
    list(GET signal 0 name)
    list(GET signal 1 expected_status)
    list(SUBLIST signal 2 -1 dirs)
    math(EXPR number "${expected_status} - 128")
    foreach(dir IN LISTS dirs)
        drive(ended_by_signal ${dir} ${name})
        expect("the release into ${dir} ended by SIG${name} exited with" "${first}" ${expected_status})
        expect("the release into ${dir} ended by SIG${name} said" "${first_said}"
            "packaging/release: ended by signal ${number}, and no release is made\n")
        expect("the processes of the release into ${dir} ended by SIG${name} that still run" "${running}" "")
        expect_left("after the release into ${dir} ended by SIG${name}" ./empty)
    endforeach()
endforeach()

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
file(REMOVE_RECURSE ${folder})
message("packaging/release puts DIR in place when its check passes, one release of two, and a signal leaves nothing")
