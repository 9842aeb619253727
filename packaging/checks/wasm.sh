#!/usr/bin/env bash
# Each WASI module and its page: the module is WebAssembly, imports functions of WASI alone, and
# under node:wasi decodes and reports a full device as the program does; the page holds that very
# module, and opened from disk in headless Chromium passes its own test (wasm/page_test.mjs).
# shellcheck source-path=SCRIPTDIR/../.. source=packaging/checks/common.sh
source "$(dirname "$0")/common.sh"

for platform in $(platforms_with module); do
    wasm_module=demorse-$version-${module[$platform]}.wasm
    wasm_page=demorse-$version.html
    magic=$(head -c 8 "$release/$wasm_module" | od -An -tx1 | tr -d ' \n')
    [ "$magic" = 0061736d01000000 ] || fail "$wasm_module: not a WebAssembly module of version 1: $magic"
    imports=$(node --no-warnings wasm/facts.mjs imports "$release/$wasm_module") ||
        fail "$wasm_module: WebAssembly does not compile it"
    others=$(grep -v '^wasi_snapshot_preview1\.[a-z_]*$' <<<"$imports" || true)
    [ -z "$others" ] || fail "$wasm_module imports $(words "$others"), which is no function of WASI"
    bytes=$(node --no-warnings wasm/run.mjs "$release/$wasm_module" '. . .   _ _ _   . . .' | od -An -c | tr -s ' ')
    [ "$bytes" = " s o s \n" ] || fail "$wasm_module printed $bytes under node:wasi"
    status=0
    said=$(node --no-warnings wasm/run.mjs "$release/$wasm_module" '. . .' 2>&1 >/dev/full) || status=$?
    [ "$status" = 1 ] || fail "$wasm_module: exit status $status on /dev/full"
    [ "$said" = "demorse: write error: No space left on device" ] || fail "$wasm_module said \"$said\" on /dev/full"
    cmp -s "$release/$wasm_module" "$builds/${preset[$platform]}/demorse.wasm" ||
        fail "$wasm_module is not the module of the ${preset[$platform]} build"
    embedded=$(sed -n "s/.*atob('\([A-Za-z0-9+/=]*\)').*/\1/p" "$release/$wasm_page")
    module_base64=$(base64 -w 0 "$release/$wasm_module")
    [ "$embedded" = "$module_base64" ] || fail "$wasm_page does not hold $wasm_module"
    node wasm/page_test.mjs chromium "$release/$wasm_page" tests/demorse_test.cpp "$work/screenshots" >"$work/page.log" 2>&1 ||
        { cat "$work/page.log"; fail "$wasm_page: its test in headless Chromium fails"; }
    checked "$wasm_module: imports $(words "$imports"); decodes and reports a full device under node:wasi"
    checked "$wasm_page: holds $wasm_module; in headless Chromium, $(sed 's/; screenshots in .*//' "$work/page.log")"
done
