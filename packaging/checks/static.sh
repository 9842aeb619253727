#!/usr/bin/env bash
# Each static tarball: one folder with the program, its page, LICENSE and README.md, each 0644 but
# the program, 0755. The program is for its machine, the stripped program of its preset's build,
# whose suite ran it, hardened, has no program interpreter and needs no library, is a static PIE
# where the table says so, and for an architecture of the row's cpu where it names some: the 32-bit
# Arm one is no newer than ARMv5TE, which the static-arm suite ran it on.
# shellcheck source-path=SCRIPTDIR/../.. source=packaging/checks/common.sh
source "$(dirname "$0")/common.sh"

for platform in $(platforms_with static); do
    tarball=$(release_file static "$version" "$platform")
    top=${tarball%.tar.gz}
    listing=$(tar -tvzf "$release/$tarball" | awk '{ print $1, $NF }' | sort -k 2)
    expected=$(printf '%s\n' "drwxr-xr-x $top/" "-rw-r--r-- $top/LICENSE" "-rw-r--r-- $top/README.md" \
        "-rwxr-xr-x $top/demorse" "-rw-r--r-- $top/demorse.1" | sort -k 2)
    [ "$listing" = "$expected" ] || fail "$tarball holds $(words "$listing")"
    root=$work/static-$platform
    mkdir -p "$root"
    tar -xzf "$release/$tarball" -C "$root" --strip-components=1 "$top/demorse"
    program=$root/demorse
    found=$(machine_of "$platform" "$program")
    [ "$found" = "${machine[$platform]}" ] || fail "$tarball: its demorse is for $found"
    check_own_code "$platform" "${static_preset[$platform]}" "$program" "$tarball"
    facts=$(elf_facts "$program")
    [ "$facts" = "linkage static" ] || fail "$tarball: its demorse is not static: $(words "$facts")"
    headers=$(readelf --wide --dynamic "$program")
    if [ "${static_pie[$platform]}" = yes ]; then
        grep -q 'Flags: .*PIE' <<<"$headers" || fail "$tarball: its demorse is not a static PIE"
    fi
    check_cpu "$platform" "$program" "$tarball"
    linux=$(readelf -n "$program" | sed -n 's/^ *OS: Linux, ABI: /Linux /p')
    checked "$tarball: $found, $linux or later, no interpreter, no library"
done
