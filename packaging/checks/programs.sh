# shellcheck shell=bash disable=SC2154 # The arrays are packaging/platforms.sh's.
# Sourced by packaging/checks/common.sh, and by tests/platforms/stack_protector.sh, which runs it on
# programs of its own for each platform: how the release's checks read a program of a platform of
# packaging/platforms.sh, in the same way whatever its machine.

# tool PLATFORM NAME: the binutils program NAME, such as objdump, that reads PLATFORM's programs.
tool() { echo "${triple[$1]}-$2"; }

# own_functions PLATFORM PROGRAM: the functions of ours in PROGRAM, unstripped, as nm writes them
# ("ADDRESS KIND NAME"), main first: main and those with C++ names, since the C library, which a
# static program holds, is C.
own_functions() {
    local symbols
    symbols=$("$(tool "$1" nm)" --defined-only "$2" | awk '$2 ~ /^[Tt]$/ && ($3 == "main" || $3 ~ /^_Z/)')
    grep ' main$' <<<"$symbols" || true
    grep -v ' main$' <<<"$symbols" || true
}

# calls_of PLATFORM PROGRAM FUNCTION: an extended regular expression that matches a line of objdump's
# disassembly of PROGRAM, unstripped, that calls FUNCTION. objdump names the callee of a call, direct
# or through a stub that the linker names for it (as on ppc64, NNNN.plt_call.NAME), but not that of
# a call through a slot of the GOT whose address the code reads from its global pointer, as MIPS
# calls (ld t9,-32608(gp), then jalr t9): readelf -A lists those slots, as the code reads them, each
# with the symbol it holds or, in a static program, the address of the function.
calls_of() {
    local platform=$1 program=$2 function=$3 address
    echo -n "<([^<>]*\\.)?$function"
    [ -z "${zip[$platform]}" ] || return 0
    address=$("$(tool "$platform" nm)" --defined-only "$program" | awk -v name="$function" '$3 == name { print $1 }')
    readelf -A "$program" | awk -v name="$function" -v address="${address:-none}" '
        function digits(hex) { sub(/^0+/, "", hex); return hex }
        $2 ~ /^-?[0-9]+\([a-z0-9$]+\)$/ && ($NF == name || digits($3) == digits(address)) {
            gsub(/[()$]/, "\\\\&", $2); printf "|[ ,]%s$", $2
        }'
    echo
}

# protected_functions PLATFORM PROGRAM: the functions of ours in PROGRAM, unstripped, that the stack
# protector guards, whose code calls __stack_chk_fail, one a line.
protected_functions() {
    local calls function code
    calls=$(calls_of "$1" "$2" __stack_chk_fail)
    while read -r _ _ function; do
        [ -n "$function" ] || continue
        code=$("$(tool "$1" objdump)" -d --disassemble="$function" "$2")
        ! grep -Eq "$calls" <<<"$code" || echo "$function"
    done < <(own_functions "$1" "$2")
}
