#!/usr/bin/env bash
# The source archive: the commit's files under demorse-VERSION/ with LF line ends as committed,
# each 0644 or 0755 as git records it, folders 0755 and no .git; unpacked elsewhere, the README's
# two commands build it and pass its tests, and the release refuses to run there, making nothing.
# shellcheck source-path=SCRIPTDIR/../.. source=packaging/checks/common.sh
source "$(dirname "$0")/common.sh"

top=demorse-$version
archive=$top.tar.gz
listing=$(tar -tvzf "$release/$archive")
modes=$(awk '{ print $1 }' <<<"$listing" | sort -u | tr '\n' ' ')
[ "$modes" = "-rw-r--r-- -rwxr-xr-x drwxr-xr-x " ] || fail "$archive: its modes are $modes"
archived=$(tar -tzf "$release/$archive" | sed -n "s|^$top/||p" | { grep -v -e '/$' -e '^$' || true; } | sort)
committed=$(git ls-tree -r --name-only --full-tree "$commit" | sort)
[ "$archived" = "$committed" ] || fail "$archive holds other files than the commit: $(comm -3 <(echo "$archived") <(echo "$committed") | tr '\n' ' ')"
executables=$(awk '$1 ~ /^-..x/ { print $NF }' <<<"$listing" | sed "s|^$top/||" | sort)
committed_executables=$(git ls-tree -r --full-tree "$commit" | awk '$1 == 100755 { print $4 }' | sort)
[ "$executables" = "$committed_executables" ] || fail "$archive: its executables are $(words "$executables")"
tar -xzf "$release/$archive" -C "$work"
carriage_returns=$(grep -rl $'\r' "$work/$top" || true)
[ -z "$carriage_returns" ] || fail "$archive: these files have CR line ends: $carriage_returns"
test ! -e "$work/$top/.git" || fail "$archive holds .git"
if (cd "$work/$top" && packaging/release "$work/from-archive") 2>"$work/refusal.log"; then
    fail "$archive: packaging/release ran outside a git checkout"
fi
said=$(wc -l <"$work/refusal.log")
[ "$said" = 1 ] || fail "$archive: packaging/release said $said lines outside a git checkout: $(cat "$work/refusal.log")"
test ! -e "$work/from-archive" || fail "$archive: packaging/release made a folder outside a git checkout"
(
    cd "$work/$top"
    cmake -S . -B build >"$work/build.log" 2>&1 && cmake --build build -j "$(nproc)" >>"$work/build.log" 2>&1 &&
        ./build/demorse '. . .   _ _ _   . . .' >"$work/decoded" 2>>"$work/build.log"
) || { cat "$work/build.log"; fail "$archive: the README's first command fails in it"; }
[ "$(cat "$work/decoded")" = sos ] || fail "$archive: its demorse printed $(cat "$work/decoded")"
# The tests run in the caller's environment, a preloaded library included, as a user runs them.
(cd "$work/$top" && ctest --test-dir build -j "$(nproc)" >"$work/ctest.log" 2>&1) ||
    { tail -n 30 "$work/ctest.log"; fail "$archive: its tests fail"; }
checked "$archive: $(wc -l <<<"$archived") files as committed; builds, and passes its $(sed -n 's/.* tests failed out of //p' "$work/ctest.log") tests"
