# shellcheck shell=bash disable=SC2034 # The arrays are for the scripts that source this file.
# Sourced: reads packaging/platforms.tsv into the list `platforms`, in the table's order, and for each
# column an array indexed by platform, such as ${deb[aarch64]}; "-" in the table is "" here.
# platforms_with COLUMN: the platforms, in order, that have something in COLUMN. release_file and
# release_files: the names of the release's files, which packaging/release writes and its checks read.
platforms=()
declare -A triple sysroot preset deb rpm zip module static_preset static static_pie machine cpu emulator landing packages
read_platforms() {
    local line name value i column
    local -a columns=() fields
    while IFS= read -r line; do
        [[ -z $line || $line == '#'* ]] && continue
        IFS=$'\t' read -r -a fields <<<"$line"
        if ((${#columns[@]} == 0)); then
            columns=("${fields[@]:1}")
            for column in "${columns[@]}"; do
                if [[ $(declare -p "$column" 2>/dev/null) != 'declare -A'* ]]; then
                    echo "packaging/platforms.tsv: its column $column has no array in packaging/platforms.sh" >&2
                    return 1
                fi
            done
            continue
        fi
        name=${fields[0]}
        if ((${#fields[@]} != ${#columns[@]} + 1)); then
            echo "packaging/platforms.tsv: $name has ${#fields[@]} columns, and the table ${#columns[@]}" >&2
            return 1
        fi
        platforms+=("$name")
        for i in "${!columns[@]}"; do
            column=${columns[i]}
            value=${fields[i + 1]}
            [ "$value" != - ] || value=
            printf -v "${column}[$name]" '%s' "$value"
        done
    done <"$(dirname "${BASH_SOURCE[0]}")/platforms.tsv"
}
read_platforms
platforms_with() {
    local -n wanted=$1
    local name
    for name in "${platforms[@]}"; do
        [ -z "${wanted[$name]}" ] || echo "$name"
    done
}

# release_file KIND VERSION [PLATFORM]: the name of the release file of VERSION of that kind: the
# source archive (source), or PLATFORM's deb, rpm, zip, module, page or static (its tarball); none
# where PLATFORM has no such file.
release_file() {
    local kind=$1 version=$2 platform=${3:-}
    case $kind in
        source) echo "demorse-$version.tar.gz" ;;
        deb) [ -z "${deb[$platform]}" ] || echo "demorse_${version}_${deb[$platform]}.deb" ;;
        rpm) [ -z "${rpm[$platform]}" ] || echo "demorse-$version-1.${rpm[$platform]}.rpm" ;;
        zip) [ -z "${zip[$platform]}" ] || echo "demorse-$version-${zip[$platform]}.zip" ;;
        module) [ -z "${module[$platform]}" ] || echo "demorse-$version-${module[$platform]}.wasm" ;;
        page) [ -z "${module[$platform]}" ] || echo "demorse-$version.html" ;;
        static) [ -z "${static[$platform]}" ] || echo "demorse-$version-${static[$platform]}-linux.tar.gz" ;;
        *)
            echo "packaging/platforms.sh: a release holds no file of the kind $kind" >&2
            return 1
            ;;
    esac
}
# release_files VERSION: the names of the release's files of VERSION, one a line, SHA256SUMS aside.
release_files() {
    local platform kind
    release_file source "$1"
    for platform in "${platforms[@]}"; do
        for kind in deb rpm zip module page static; do
            release_file "$kind" "$1" "$platform"
        done
    done
}
