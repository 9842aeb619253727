#!/usr/bin/env bash
# How the release's checks find the stack protector in a program (protected_functions, in
# packaging/checks/programs.sh), tried on each ELF platform of packaging/platforms.tsv whose C++
# compiler, TRIPLE-g++, is here: guarded.cpp built with -fstack-protector-strong, as a PIE and
# statically, has its function guarded found, and built with -fno-stack-protector has none.
# Usage: tests/platforms/stack_protector.sh PREFIX: the programs are built in a new folder
# PREFIX.XXXXXX, removed unless a program is not read as it is.
set -euo pipefail
mkdir -p "$(dirname "$1")"
folder=$(mktemp -d "$1.XXXXXX")
cd "$(dirname "$0")/../.."
# shellcheck source-path=SCRIPTDIR/../.. source=packaging/platforms.sh
source packaging/platforms.sh
# shellcheck source-path=SCRIPTDIR/../.. source=packaging/checks/programs.sh
source packaging/checks/programs.sh

guarded=_Z7guardedPKc
# try PLATFORM: what is not read as it is on PLATFORM, a line each.
try() {
    local platform=$1 linkage protection program found expected
    for linkage in -pie -static; do
        for protection in -fstack-protector-strong -fno-stack-protector; do
            program=$folder/$platform$linkage$protection
            "${triple[$platform]}-g++" -O2 -fPIE "$linkage" "$protection" -o "$program" tests/platforms/guarded.cpp
            found=$(protected_functions "$platform" "$program")
            expected=$guarded
            [ "$protection" = -fstack-protector-strong ] || expected=''
            [ "$found" = "$expected" ] ||
                echo "$platform, $linkage $protection: the functions found guarded are \"${found//$'\n'/ }\", not \"$expected\""
        done
    done
}
tried=()
missing=()
for platform in "${platforms[@]}"; do
    [ -z "${zip[$platform]}${module[$platform]}" ] || continue
    if ! command -v "${triple[$platform]}-g++" >/dev/null; then
        missing+=("${triple[$platform]}-g++")
        continue
    fi
    try "$platform" >"$folder/$platform.faults" &
    tried+=("$platform")
done
for platform in "${tried[@]}"; do
    wait -n || { echo "a build or a reading of guarded.cpp failed" >&2; exit 1; }
done
faults=$(cd "$folder" && cat /dev/null "${tried[@]/%/.faults}")
if [ -n "$faults" ]; then
    printf 'The stack protector is not read as it is:\n%s\nThe programs are in %s.\n' "$faults" "$folder" >&2
    exit 1
fi
rm -r "$folder"
if ((${#tried[@]} == 0)); then
    echo "skipped: no platform's C++ compiler is here (${missing[*]})"
    exit 0
fi
echo "The stack protector read as it is on ${tried[*]}${missing[*]:+; not tried, for want of ${missing[*]}}"
