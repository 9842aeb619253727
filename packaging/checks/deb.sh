#!/usr/bin/env bash
# Each Debian package: its architecture and version; its Maintainer, its changelog's maintainer and
# its Homepage the settings of its build, byte for byte; no control field or script but those the
# project writes; its files and their folders' modes; its program for its machine, the stripped
# program of its preset's build, hardened, needing the C library alone, running in a root that
# holds nothing else; its Depends as dpkg-shlibdeps computes it where it can (amd64), and elsewhere
# the newest of the versions of the C library that rpm's generator finds in its program. Then each
# installed with dpkg into a scratch root, run there and removed. lintian reads them in linters.sh.
# shellcheck source-path=SCRIPTDIR/../.. source=packaging/checks/common.sh
source "$(dirname "$0")/common.sh"

package_files=$(printf '%s\n' ./usr/bin/demorse ./usr/share/doc/demorse/changelog.gz \
    ./usr/share/doc/demorse/copyright ./usr/share/man/man1/demorse.1.gz)
# The control fields: those of the project's settings, Homepage where there is a home page, with
# CPack's Installed-Size, which it counts, and Priority, its default "optional". CPack writes any
# other field only from a variable of its own that is set: a field beyond these, a relation above
# all (Pre-Depends, Recommends, Suggests, Breaks, Conflicts, Provides, Replaces, Enhances), is one
# that the project does not write.
control_fields=(Architecture Depends Description Installed-Size Maintainer Package Priority Section Version)
hardening_features=("Position Independent Executable" "Stack protected" "Read-only relocations" "Immediate binding")
# binutils_of PLATFORM: a folder of this check's own whose objdump and readelf are PLATFORM's.
binutils_of() {
    local folder=$work/binutils-$1 name program
    mkdir -p "$folder"
    for name in objdump readelf; do
        program=$(command -v "$(tool "$1" "$name")") || fail "there is no $(tool "$1" "$name") to read $1's programs"
        printf '#!/bin/sh\nexec %s "$@"\n' "$program" >"$folder/$name"
        chmod 0755 "$folder/$name"
    done
    echo "$folder"
}
for platform in $(platforms_with deb); do
    arch=${deb[$platform]}
    package=$(release_file deb "$version" "$platform")
    path=$release/$package
    field=$(dpkg-deb -f "$path" Architecture)
    [ "$field" = "$arch" ] || fail "$package: its Architecture is $field"
    field=$(dpkg-deb -f "$path" Version)
    [ "$field" = "$version" ] || fail "$package: its Version is $field"
    contact=$(setting "${preset[$platform]}" DEMORSE_CONTACT)
    homepage=$(setting "${preset[$platform]}" DEMORSE_HOMEPAGE)
    field=$(dpkg-deb -f "$path" Maintainer)
    [ "$field" = "$contact" ] ||
        fail "$package: its Maintainer is \"$field\", and its build's DEMORSE_CONTACT \"$contact\""
    field=$(dpkg-deb -f "$path" Homepage)
    [ "$field" = "$homepage" ] ||
        fail "$package: its Homepage is \"$field\", and its build's DEMORSE_HOMEPAGE \"$homepage\""
    expected=("${control_fields[@]}")
    [ -z "$homepage" ] || expected+=(Homepage)
    control=$(dpkg-deb -f "$path" | sed -n 's/^\([^ :][^:]*\):.*/\1/p' | sort)
    others=$(comm -23 <(echo "$control") <(printf '%s\n' "${expected[@]}" | sort))
    [ -z "$others" ] || fail "$package has control fields that the project does not write: $(words "$others")"
    missing=$(comm -13 <(echo "$control") <(printf '%s\n' "${expected[@]}" | sort))
    [ -z "$missing" ] || fail "$package lacks the control fields $(words "$missing")"
    field=$(dpkg-deb -f "$path" Section)
    [ "$field" = utils ] || fail "$package: its Section is $field"
    # Its scripts: the armhf package's preinst alone, which refuses ARMv6 (packaging/debian/preinst.in).
    expected=(./control ./md5sums)
    [ "$arch" != armhf ] || expected+=(./preinst)
    held=$(dpkg-deb --ctrl-tarfile "$path" | tar -t | sort)
    [ "$held" = "$(printf '%s\n' "${expected[@]}" | sort)" ] ||
        fail "$package: its control archive holds $(words "$held")"
    if [ "$arch" = armhf ]; then
        dpkg-deb --ctrl-tarfile "$path" | tar -xO ./preinst >"$work/preinst"
        cmp -s "$work/preinst" "$builds/${preset[$platform]}/packaging/preinst" ||
            fail "$package: its preinst is not the one of the ${preset[$platform]} build, which its suite runs"
    fi
    dpkg-deb --fsys-tarfile "$path" | tar -xO ./usr/share/doc/demorse/changelog.gz | gzip -d >"$work/changelog"
    field=$(dpkg-parsechangelog -l "$work/changelog" -S Maintainer)
    [ "$field" = "$contact" ] ||
        fail "$package: its changelog names \"$field\", and its build's DEMORSE_CONTACT \"$contact\""
    listing=$(dpkg-deb -c "$path")
    held=$(awk '$1 !~ /^d/ { print $NF }' <<<"$listing" | sort)
    [ "$held" = "$package_files" ] || fail "$package holds $(words "$held")"
    modes=$(awk '$1 ~ /^d/ { print $1 }' <<<"$listing" | sort -u)
    [ "$modes" = drwxr-xr-x ] || fail "$package: its folders have the modes $(words "$modes")"
    program=$work/demorse-$arch
    dpkg-deb --fsys-tarfile "$path" | tar -xO ./usr/bin/demorse >"$program"
    chmod 0755 "$program"
    found=$(machine_of "$platform" "$program")
    [ "$found" = "${machine[$platform]}" ] || fail "$package: its demorse is for $found"
    check_cpu "$platform" "$program" "$package"
    check_own_code "$platform" "${preset[$platform]}" "$program" "$package"
    # Hardened as Fedora and Ubuntu build their programs, as hardening-check sees it, reading the
    # program with its platform's objdump and readelf, which it runs by those names. It fails where
    # any feature is missing, Control flow integrity among them (see HACKING.md).
    binutils=$(binutils_of "$platform")
    hardening=$(PATH=$binutils:$PATH hardening-check "$program" 2>"$work/hardening.log" || true)
    [ ! -s "$work/hardening.log" ] ||
        fail "$package: hardening-check cannot read its demorse: $(cat "$work/hardening.log")"
    for feature in "${hardening_features[@]}"; do
        grep -q "^ $feature: yes" <<<"$hardening" ||
            fail "$package: its demorse is not hardened: $(grep "^ $feature:" <<<"$hardening" || echo "no $feature")"
    done
    needed=$(libraries_of "$program")
    [ "$needed" = libc.so.6 ] || fail "$package: its demorse needs $(words "$needed")"
    decoded=$(run_with_libc_alone "$platform" "$program" '. . .   _ _ _   . . .') ||
        fail "$package: its demorse failed in a root that holds the C library alone"
    [ "$decoded" = sos ] || fail "$package: its demorse printed $decoded"
    depends=$(dpkg-deb -f "$path" Depends)
    if [ "$arch" = "$(dpkg --print-architecture)" ]; then
        shlibs=$work/shlibs
        mkdir -p "$shlibs/debian/demorse/usr/bin"
        : >"$shlibs/debian/control"
        cp "$program" "$shlibs/debian/demorse/usr/bin/demorse"
        computed=$(cd "$shlibs" && dpkg-shlibdeps -O debian/demorse/usr/bin/demorse 2>"$work/shlibdeps.log") ||
            fail "$package: dpkg-shlibdeps fails on its demorse: $(cat "$work/shlibdeps.log")"
        computed=${computed#shlibs:Depends=}
        [ "$depends" = "$computed" ] || fail "$package: Depends is $depends, and dpkg-shlibdeps says $computed"
    else
        # Debian's cross C libraries carry no symbols file, from which dpkg-shlibdeps tells the
        # oldest release that runs a program: the versions rpm's generator finds in it tell.
        required=${depends#libc6 (>= }
        required=${required%)}
        [ "$depends" = "libc6 (>= $required)" ] || fail "$package: Depends is $depends, not the C library alone"
        versions=$(/usr/lib/rpm/elfdeps -R "$program" | sed -n 's/^[^(]*(GLIBC_\([0-9.]*\)).*/\1/p' | sort -uV)
        grep -qxF "$required" <<<"$versions" ||
            fail "$package: Depends is $depends, and rpm's generator finds no GLIBC_$required in its demorse," \
                "but $(words "$versions")"
        for found_version in $versions; do
            dpkg --compare-versions "$found_version" le "$required" ||
                fail "$package: Depends is $depends, and its demorse names GLIBC_$found_version," \
                    "as rpm's generator finds"
        done
    fi
    features=$(printf '%s, ' "${hardening_features[@]}")
    checked "$package: $found, Depends $depends, runs with the C library alone;" \
        "hardened (${features%, }: hardening-check with $(tool "$platform" objdump) and readelf);" \
        "Maintainer \"$contact\", ${homepage:+Homepage $homepage, }and no control field, relation or script but ours"
done

# Each package installed into a scratch root as a user installs it, the others than this machine's
# as a foreign architecture: demorse there, run from PATH here and through its emulator elsewhere,
# its page where man finds it; removed, it leaves nothing but dpkg's own files.
for platform in $(platforms_with deb); do
    arch=${deb[$platform]}
    package=$(release_file deb "$version" "$platform")
    root=$work/root-$arch
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
    touch "$root/var/lib/dpkg/status"
    native=yes
    # The root holds no shell: the armhf preinst runs here, where uname names this machine.
    force=(--force-depends --force-script-chrootless)
    if [ "$arch" != "$(dpkg --print-architecture)" ]; then
        native=no
        force+=(--force-architecture)
    fi
    dpkg --root="$root" "${force[@]}" -i "$release/$package" >"$work/dpkg.log" 2>&1 ||
        { cat "$work/dpkg.log"; fail "$package does not install"; }
    if [ "$native" = yes ]; then
        decoded=$(cd / && PATH=$root/usr/bin:$PATH demorse '. . .   _ _ _   . . .')
        ran="runs from PATH"
    else
        decoded=$(run_on "$platform" "$root/usr/bin/demorse" '. . .   _ _ _   . . .') ||
            fail "$package: the installed demorse failed"
        ran="runs through ${emulator[$platform]}"
    fi
    [ "$decoded" = sos ] || fail "$package: the installed demorse printed $decoded"
    page=$(man -M "$root/usr/share/man" -w demorse) || fail "$package: man finds no page for demorse"
    [ "$page" = "$root/usr/share/man/man1/demorse.1.gz" ] || fail "$package: man finds the page at $page"
    dpkg --root="$root" -r demorse >"$work/dpkg.log" 2>&1 ||
        { cat "$work/dpkg.log"; fail "$package does not remove"; }
    left=$(find "$root" -mindepth 1 ! -path "$root/var" ! -path "$root/var/lib" ! -path "$root/var/lib/dpkg" \
        ! -path "$root/var/lib/dpkg/*")
    [ -z "$left" ] || fail "$package leaves $(words "$left") when removed"
    checked "$package: installs into a scratch root, $ran, has its page, and removes cleanly"
done
