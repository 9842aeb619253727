# shellcheck shell=bash disable=SC2034 # The arrays are for the scripts that source this file.
# Sourced: reads packaging/platforms.tsv into the list `platforms`, in the table's order, and for each
# column an array indexed by platform, such as ${deb[aarch64]}; "-" in the table is "" here.
# platforms_with COLUMN: the platforms, in order, that have something in COLUMN.
platforms=()
declare -A triple sysroot preset deb rpm zip module static_preset static static_pie machine emulator landing packages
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
