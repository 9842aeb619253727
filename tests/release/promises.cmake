# cmake -DBUILD_FACTS=FILE -P promises.cmake: what packaging/release promises of its DIR, run as a user
# runs it on a checkout of a project of the test's own, whose one platform builds in an instant and
# whose packaging/check_release the test drives. The files are put in DIR, new or empty, only when
# the check passes; of two releases into one DIR one wins and the other says so; and a release
# ended by SIGTERM, SIGINT or SIGHUP ends all it started, leaves nothing and exits with 128 and the
# signal's number. In every case, nothing but DIR is left where the release ran.
cmake_minimum_required(VERSION 3.20)
include(${BUILD_FACTS})
set(scratch release_promises)
include(${CMAKE_CURRENT_LIST_DIR}/project.cmake)
if(skipped)
    return()
endif()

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

set(released "./empty;./empty/SHA256SUMS;./empty/demorse-1.0.0.tar.gz;./empty/demorse_1.0.0_amd64.deb")
set(released_new "./empty;./new;./new/out;./new/out/SHA256SUMS;./new/out/demorse-1.0.0.tar.gz;./new/out/demorse_1.0.0_amd64.deb")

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
