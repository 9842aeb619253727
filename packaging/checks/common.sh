# shellcheck shell=bash disable=SC2034 # Its variables are the checks'.
# Sourced by each check of packaging/checks/, which packaging/check_release runs as
#   packaging/checks/KIND.sh DIR VERSION COMMIT BUILDS
# on the release in DIR of VERSION, made of COMMIT, whose builds are the folders BUILDS/PRESET. A
# check fails at the first fact that does not hold, naming the file and the fact. What more than one
# check needs to know of a release file or its program is here, written once.
set -euo pipefail

if (($# != 4)); then
    echo "usage: $0 DIR VERSION COMMIT BUILDS" >&2
    exit 2
fi
release=$(cd "$1" && pwd)
version=$2
commit=$3
builds=$(cd "$4" && pwd)
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
export LC_ALL=C
# shellcheck source-path=SCRIPTDIR/../.. source=packaging/platforms.sh
source packaging/platforms.sh

check_name=packaging/checks/$(basename "$0")
fail() {
    echo "$check_name: $*" >&2
    exit 1
}
checked() { echo "checked $*"; }
# The lines of $1 as one line of words.
words() { tr '\n' ' ' <<<"$1" | sed 's/ $//'; }

# A scratch folder of the check's own, which it may add to the list of what its exit removes.
work=$(mktemp -d)
# shellcheck disable=SC2016 # run as the check exits
at_exit=('rm -rf "$work"')
run_at_exit() {
    local command
    for command in "${at_exit[@]}"; do
        eval "$command" || true
    done
}
trap run_at_exit EXIT
# A command that fails where no check expects it still names the check and the line.
set -E
trap 'echo "$check_name: line $LINENO: $BASH_COMMAND failed" >&2' ERR

# setting PRESET NAME: the value that the release's build of PRESET took for the setting NAME,
# DEMORSE_CONTACT or DEMORSE_HOMEPAGE, as its cache holds it: one line, which configuring checks.
setting() {
    local cache=$builds/$1/CMakeCache.txt line
    line=$(grep "^$2:STRING=" "$cache") || fail "$cache holds no $2"
    echo "${line#*=}"
}

# rpm_query ARGUMENTS... PACKAGE: rpm -qp with its database, which a query of a package file opens,
# in this check's folder. rpm reads its file names as patterns, in which quotes, backslashes and $
# of a folder's name are not themselves: a package is named as $work/release/NAME.
rpm_query() { rpm --dbpath "$work/rpmdb" -qp "$@"; }
ln -s "$release" "$work/release"

# shellcheck source-path=SCRIPTDIR/../.. source=packaging/checks/programs.sh
source packaging/checks/programs.sh

# machine_of PLATFORM PROGRAM: the machine that PROGRAM is for, as the platform's table names it.
machine_of() {
    if [ -n "${zip[$1]}" ]; then
        "$(tool "$1" objdump)" -f "$2" | sed -n 's/.*file format //p'
    else
        readelf -h "$2" | sed -n 's/^ *Machine: *//p'
    fi
}

# elf_facts PROGRAM: what cmake/elf.cmake, the one reader of ELF programs, finds in PROGRAM, a fact a
# line: its linkage, its program interpreter and the libraries it needs beside it.
elf_facts() { cmake -DREADELF=readelf -DPROGRAM="$1" -P cmake/elf.cmake; }

# interpreter_of PROGRAM: the path of PROGRAM's program interpreter, if it asks for one.
interpreter_of() { elf_facts "$1" | sed -n 's/^interpreter //p'; }

# libraries_of PROGRAM: the libraries an ELF PROGRAM needs, one a line, beside its program
# interpreter, which is the C library's too.
libraries_of() { elf_facts "$1" | sed -n 's/^library //p'; }

# run_on PLATFORM PROGRAM ARGUMENTS...: runs PROGRAM as the platform runs it here: natively, or
# through its emulator, with the C library of its sysroot where it needs one.
run_on() {
    local platform=$1
    local -a runner=()
    read -r -a runner <<<"${emulator[$platform]}"
    if [ -n "${sysroot[$platform]}" ] && [ -n "$(interpreter_of "$2")" ]; then
        runner+=(-L "${sysroot[$platform]}")
    fi
    "${runner[@]}" "${@:2}"
}

# run_with_libc_alone PLATFORM PROGRAM ARGUMENTS...: runs a dynamic PROGRAM in a root that holds
# nothing but it, its program interpreter and the platform's C library, at /demorse: through chroot
# where it runs natively, and where it does not through its emulator with the root as its library
# folder. It so shows that the program needs no other library.
run_with_libc_alone() {
    local platform=$1 program=$2 interpreter system root
    system=${sysroot[$platform]}
    local -a runner=()
    interpreter=$(interpreter_of "$program")
    read -r -a runner <<<"${emulator[$platform]}"
    root=$(mktemp -d "$work/root.XXXXXX")
    mkdir -p "$root$(dirname "$interpreter")" "$root/lib"
    cp -L "$system$interpreter" "$root$interpreter"
    if [ -n "$system" ]; then
        cp -L "$system/lib/libc.so.6" "$root/lib/"
    else
        mkdir -p "$root/lib/${triple[$platform]}"
        cp -L "/lib/${triple[$platform]}/libc.so.6" "$root/lib/${triple[$platform]}/"
    fi
    cp "$program" "$root/demorse"
    if [ -n "$system" ]; then
        "${runner[@]}" -L "$root" "$root/demorse" "${@:3}"
    else
        unshare --map-root-user chroot "$root" /demorse "${@:3}"
    fi
}

# check_own_code PLATFORM PRESET PROGRAM LABEL: PROGRAM, shipped in the file LABEL, is the program
# that its build made and tested, as that build's packaging/stage.cmake stages it, with no symbol
# and no .comment; the build's symbols say where our own functions are: its control-flow
# protection, where the platform's hardened build has one, begins main and every global function
# of ours; and the stack protector guards one function of ours at least (protected_functions).
check_own_code() {
    local platform=$1 name=$2 program=$3 label=$4 built staged kept sections symbols address kind function first
    local protected
    built=$builds/$name/demorse
    [ -z "${zip[$platform]}" ] || built=$built.exe
    test -f "$built" || fail "$label: there is no build of it in $builds/$name to read its symbols from"
    staged=$(mktemp -d "$work/staged.XXXXXX")
    cp "$built" "$staged/"
    staged=$staged/${built##*/}
    cmake -DROOT="${staged%/*}" -DPROGRAM="$staged" -P "$builds/$name/packaging/stage.cmake"
    cmp -s "$staged" "$program" || fail "$label: its demorse is not the $name build as it is staged"
    kept=$("$(tool "$platform" nm)" "$program" 2>/dev/null)
    [ -z "$kept" ] || fail "$label: its demorse keeps symbols"
    sections=$("$(tool "$platform" objdump)" -h "$program")
    ! grep -q ' \.comment ' <<<"$sections" || fail "$label: its demorse keeps .comment"
    symbols=$(own_functions "$platform" "$built")
    grep -q ' main$' <<<"$symbols" || fail "$label: the $name build's demorse has no main"
    while read -r address kind function; do
        # The first instruction at the function's address in the shipped program.
        if [ -n "${landing[$platform]}" ] && { [ "$function" = main ] || [ "$kind" = T ]; }; then
            first=$("$(tool "$platform" objdump)" -d --no-show-raw-insn --start-address="0x$address" \
                --stop-address="$(printf '0x%x' $((0x$address + 16)))" "$program" |
                awk '!found && sub(/^ *[0-9a-f]+:\t/, "") { gsub(/\t/, " "); print; found = 1 }')
            grep -Eq "^(${landing[$platform]})( |$)" <<<"$first" ||
                fail "$label: $function begins with \"$first\", not with ${landing[$platform]}:" \
                    "no control-flow protection"
        fi
    done <<<"$symbols"
    protected=$(protected_functions "$platform" "$built")
    [ -n "$protected" ] || fail "$label: no function of ours calls __stack_chk_fail: no stack protector"
    local landed="${landing[$platform]} at main and each global function of ours"
    [ -n "${landing[$platform]}" ] || landed="no control-flow protection on $platform"
    checked "$label: its demorse is the staged $name build, with no symbol and no .comment; $landed;" \
        "the stack protector in $(words "$protected")"
}

# check_cpu PLATFORM PROGRAM LABEL: PROGRAM, shipped in LABEL, is for an architecture that the
# platform's oldest machine runs, as readelf -A names it, where its row's cpu says one: armel's
# programs are for ARMv5TE or older, as Debian's armel is and as the qemu-arm ARM926 of its suite
# runs them.
check_cpu() {
    local name found
    local -a row_cpu accepted
    read -r -a row_cpu <<<"${cpu[$1]}"
    ((${#row_cpu[@]} > 0)) || return 0
    name=${row_cpu[0]}
    accepted=("${row_cpu[@]:1}")
    found=$(readelf -A "$2" | sed -n "s/^ *$name: *//p")
    found=${found%%$'\n'*}
    [[ -n $found && " ${accepted[*]} " == *" $found "* ]] ||
        fail "$3: its demorse is for $name ${found:-(none)}, and the oldest machine of $1 runs ${accepted[*]}"
    checked "$3: its demorse is for $name $found, which the oldest machine of $1 runs"
}
