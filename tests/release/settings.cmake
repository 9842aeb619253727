# cmake -DBUILD_FACTS=FILE -P settings.cmake: packaging/release, run on a commit of this tree in a
# checkout of the test's own, refuses settings that lintian or rpmlint tag in the host's packages,
# each line of the refusal naming the setting and quoting the tool's tag, and it has built the host's
# platform alone: a contact with a comma beside a GitHub home page ending in .git, and a contact of
# 5001 characters, one more than lintian takes, beside a home page that rpmlint alone tags.
cmake_minimum_required(VERSION 3.20)
include(${BUILD_FACTS})
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/scratch_folder.cmake)
foreach(program IN ITEMS bash git tar dpkg lintian rpmlint)
    find_program(found_${program} ${program})
    if(NOT found_${program})
        message("skipped: packaging/release needs ${program} here (Debian's ${program}), as .ci/run installs it")
        return()
    endif()
endforeach()
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT architecture STREQUAL amd64)
    message("skipped: packaging/release builds its packages on amd64, and this is ${architecture}")
    return()
endif()
scratch_folder(folder ${BUILD_DIR}/release_settings)
set(checkout ${folder}/checkout)
file(MAKE_DIRECTORY ${checkout} ${folder}/stubs)
# The tree's files as they are, tracked and untracked alike, in one commit of a git of their own; a
# tree that is no checkout of its own, as CI's copy, is taken whole but for its build folders.
execute_process(COMMAND ${found_bash} -c [[
set -e
if [ "$(git -C "$1" rev-parse --show-toplevel 2>/dev/null)" = "$(cd "$1" && pwd -P)" ]; then
    git -C "$1" ls-files -z --cached --others --exclude-standard
else
    (cd "$1" && find . \( -path './build*' -o -path ./bench/build -o -path ./.git \) -prune -o -type f -print0)
fi | tar --null --ignore-failed-read -C "$1" -T - -cf - | tar -xf - -C "$2"
cd "$2"
git init -q
git add -A
git -c user.name=test -c user.email=test@example.org commit -q -m "The tree under test"
]] bash ${SOURCE_DIR} ${checkout} COMMAND_ERROR_IS_FATAL ANY)
# The host's platform, its preset, whose build the release makes first, and its packages, as
# packaging/platforms.tsv names them, as patterns.
execute_process(COMMAND ${found_bash} -c [[
source "$1/packaging/platforms.sh"
for platform in $(platforms_with deb); do
    if [ "${deb[$platform]}" = amd64 ]; then
        echo "$platform ${preset[$platform]} ${rpm[$platform]} $(release_file deb "$2" "$platform")" \
            "$(release_file rpm "$2" "$platform")"
    fi
done
]] bash ${checkout} ${VERSION} OUTPUT_VARIABLE host OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "." "\\." host "${host}")
string(REPLACE " " ";" host "${host}")
list(GET host 0 host_platform)
list(GET host 1 host_preset)
list(GET host 2 rpm_arch)
list(GET host 3 deb_package)
list(GET host 4 rpm_package)
# A cmake that notes each preset that the release configures.
file(WRITE ${folder}/stubs/cmake "#!/bin/sh
for argument; do
    [ \"\$previous\" != --preset ] || echo \"\$argument\" >>\"\$CONFIGURED\"
    previous=\$argument
done
exec '${CMAKE_COMMAND}' \"\$@\"
")
file(CHMOD ${folder}/stubs/cmake PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

set(failures "")
string(CONCAT refused "packaging/release: the packages of ${host_platform}, the first platform built, are refused, "
    "and no other platform is built")
# release(CONTACT HOMEPAGE REFUSALS...): the release with these settings exits with 1, its last
# line the refusal, having configured the host's preset alone; each refusal, "SETTING TOOL", is on
# a line of its own that quotes a tag of the tool's on the host's package, and no setting is
# refused by a tool but as REFUSALS say.
function(release contact homepage)
    set(configured ${folder}/configured)
    file(REMOVE ${configured})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env "PATH=${folder}/stubs:$ENV{PATH}" CONFIGURED=${configured}
            "DEMORSE_CONTACT=${contact}" DEMORSE_HOMEPAGE=${homepage}
            ${checkout}/packaging/release ${folder}/out
        OUTPUT_VARIABLE out ERROR_VARIABLE said RESULT_VARIABLE status)
    set(presets "")
    if(EXISTS ${configured})
        file(STRINGS ${configured} presets)
    endif()
    string(REGEX REPLACE "\n$" "" lines "${said}")
    string(REGEX MATCH "[^\n]*$" last "${lines}")
    string(LENGTH "${contact}" length)
    set(run "the release with a contact of ${length} characters and ${homepage}")
    if(NOT status EQUAL 1 OR NOT last STREQUAL refused)
        string(APPEND failures "${run} exited with ${status}, and its last line is not\n${refused}\n${out}${said}\n")
    endif()
    if(NOT presets STREQUAL host_preset)
        string(APPEND failures "${run} configured the presets ${presets}, and it must refuse after ${host_preset}\n")
    endif()
    foreach(setting IN ITEMS DEMORSE_CONTACT DEMORSE_HOMEPAGE)
        foreach(tool IN ITEMS lintian rpmlint)
            set(tag "[A-Z]: demorse: [a-z0-9-]+ ")
            set(package ${deb_package})
            if(tool STREQUAL rpmlint)
                set(tag "demorse\\.${rpm_arch}: [EW]: [a-z0-9-]+ ")
                set(package ${rpm_package})
            endif()
            set(line "(^|\n)packaging/checks/linters\\.sh: ${setting} is refused by ${tool} in ${package}: ${tag}")
            list(FIND ARGN "${setting} ${tool}" named)
            if(NOT named EQUAL -1 AND NOT said MATCHES "${line}")
                string(APPEND failures "${run} has no line refusing ${setting}, quoting a tag of ${tool}'s:\n${said}\n")
            elseif(named EQUAL -1 AND said MATCHES "${setting}[^\n]* refused by ${tool} ")
                string(APPEND failures "${run} says that ${tool} refuses ${setting}, which it does not tag:\n${said}\n")
            endif()
        endforeach()
    endforeach()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

release("Doe, Jane <jane@example.org>" https://github.com/jane/demorse.git
    "DEMORSE_CONTACT lintian" "DEMORSE_HOMEPAGE lintian")
# rpmlint wants a full stop in a host's name, where lintian tags nothing.
string(REPEAT "Jane-Jane-Jane-Jane " 249 names)
release("${names}Do <jane@example.org>" https://localhost/demorse "DEMORSE_CONTACT lintian" "DEMORSE_HOMEPAGE rpmlint")
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
file(REMOVE_RECURSE ${folder})
message("packaging/release refuses what lintian tags in a setting after building the host's platform alone, "
    "naming the setting and quoting the tag")
