#!/usr/bin/env bash
# Each rpm package: its metadata our own and none of CPack's defaults; its Packager, its changelog's
# name and its URL the settings of its build, byte for byte; no Provides but its own name, no
# relation that the project does not write, no epoch, no script or trigger; not relocatable, the program
# and its compressed page where Fedora and openSUSE keep them and LICENSE as its licence file; its
# program the same bytes as the Debian package's of its platform; its Requires those that rpm's own
# dependency generator finds in that program; and installed with rpm into a scratch root, run
# there, and removed, leaving the root as it was. rpmlint reads them in linters.sh.
# shellcheck source-path=SCRIPTDIR/../.. source=packaging/checks/common.sh
source "$(dirname "$0")/common.sh"

license=/usr/share/licenses/demorse/LICENSE
# The relations that the project does not write: only Requires, below, ties a package to others.
# OrderWithRequires has no query of its own.
absent_relations=(conflicts obsoletes recommends suggests supplements enhances)
# Scripts of every kind, triggers, and file triggers with the transactions' among them.
script_queries=(--scripts --triggers --filetriggers)
for platform in $(platforms_with rpm); do
    arch=${rpm[$platform]}
    package=$(release_file rpm "$version" "$platform")
    path=$work/release/$package
    header=$(rpm_query --qf '%{NAME} %{VERSION} %{RELEASE} %{ARCH}|%{LICENSE}|%{GROUP}|%{VENDOR}|%{SUMMARY}' "$path")
    expected="demorse $version 1 $arch|MIT|Applications/Text|demorse maintainers"
    expected+="|Decode Morse code written with dots, underscores and spaces"
    [ "$header" = "$expected" ] || fail "$package: its name, licence, group, vendor or summary are $header"
    contact=$(setting "${preset[$platform]}" DEMORSE_CONTACT)
    homepage=$(setting "${preset[$platform]}" DEMORSE_HOMEPAGE)
    field=$(rpm_query --qf '%{PACKAGER}' "$path")
    [ "$field" = "$contact" ] ||
        fail "$package: its Packager is \"$field\", and its build's DEMORSE_CONTACT \"$contact\""
    field=$(rpm_query --qf '%{CHANGELOGNAME}' "$path")
    [ "$field" = "$contact - $version-1" ] ||
        fail "$package: its changelog's newest entry is by \"$field\", and its build's DEMORSE_CONTACT \"$contact\""
    field=$(rpm_query --qf '%|URL?{%{URL}}|' "$path")
    [ "$field" = "$homepage" ] || fail "$package: its URL is \"$field\", and its build's DEMORSE_HOMEPAGE \"$homepage\""
    field=$(rpm_query --qf '%|EPOCH?{%{EPOCH}}|' "$path")
    [ -z "$field" ] || fail "$package has the epoch $field, which no version of ours has"
    # Its own name, and that name for its machine, as rpmbuild adds it.
    provides=$(rpm_query --provides "$path")
    grep -qx "demorse = $version-1" <<<"$provides" || fail "$package does not provide demorse = $version-1"
    others=$(grep -vx "demorse\(([a-z0-9_-]*)\)\? = $version-1" <<<"$provides" || true)
    [ -z "$others" ] || fail "$package provides $(words "$others")"
    for relation in "${absent_relations[@]}"; do
        field=$(rpm_query "--$relation" "$path")
        [ -z "$field" ] || fail "$package $relation $(words "$field")"
    done
    field=$(rpm_query --qf '[%{ORDERNAME}\n]' "$path")
    [ -z "$field" ] || fail "$package has OrderWithRequires $(words "$field")"
    for query in "${script_queries[@]}"; do
        scripts=$(rpm_query "$query" "$path")
        [ -z "$scripts" ] || fail "$package has scripts or triggers ($query): $(words "$scripts")"
    done
    description=$(rpm_query --qf '%{DESCRIPTION}' "$path")
    [[ $description == "demorse decodes one Morse message"* ]] || fail "$package: its description is $description"
    info=$(rpm_query -i "$path")
    ! grep -q '^Relocations' <<<"$info" || fail "$package is relocatable: $(grep '^Relocations' <<<"$info")"
    held=$(rpm_query -l "$path")
    expected=$(printf '%s\n' /usr/bin/demorse "$(dirname "$license")" "$license" /usr/share/man/man1/demorse.1.gz)
    [ "$held" = "$expected" ] || fail "$package holds $(words "$held")"
    licenses=$(rpm_query -L "$path")
    [ "$licenses" = "$license" ] || fail "$package: its licence files are $(words "$licenses")"
    program=$work/rpm-$arch
    rpm2cpio "$path" | (cd "$work" && cpio --quiet -i --to-stdout ./usr/bin/demorse) >"$program"
    chmod 0755 "$program"
    if [ -n "${deb[$platform]}" ]; then
        deb_package=$(release_file deb "$version" "$platform")
        dpkg-deb --fsys-tarfile "$release/$deb_package" | tar -xO ./usr/bin/demorse >"$work/deb-program"
        cmp -s "$program" "$work/deb-program" || fail "$package: its demorse is not the demorse of $deb_package"
    else
        check_own_code "$platform" "${preset[$platform]}" "$program" "$package"
    fi
    requires=$(rpm_query -R "$path" | { grep -v '^rpmlib(' || true; } | sort)
    generated=$(/usr/lib/rpm/elfdeps -R "$program" | sort)
    [ "$requires" = "$generated" ] ||
        fail "$package: Requires $(words "$requires"), and rpm's generator finds $(words "$generated") in its demorse"
    grep -q '^libc\.so\.6(GLIBC_' <<<"$requires" ||
        fail "$package: Requires no version of the C library: $(words "$requires")"
    root=$work/rpm-root-$arch
    mkdir -p "$root/usr/bin" "$root/usr/share/man/man1" "$root/usr/share/licenses"
    rpm_root=(rpm --root "$root" --dbpath /var/lib/rpm)
    "${rpm_root[@]}" --initdb 2>"$work/rpm.log" ||
        fail "rpm makes no database in a scratch root: $(cat "$work/rpm.log")"
    before=$(find "$root" ! -path "$root/var/lib/rpm/*" | sort)
    "${rpm_root[@]}" -i --nodeps --ignorearch "$path" 2>"$work/rpm.log" ||
        fail "$package does not install: $(cat "$work/rpm.log")"
    test -f "$root$license" || fail "$package: installed, it leaves no $license"
    decoded=$(run_on "$platform" "$root/usr/bin/demorse" '. . .   _ _ _   . . .') ||
        fail "$package: the installed demorse failed"
    [ "$decoded" = sos ] || fail "$package: the installed demorse printed $decoded"
    "${rpm_root[@]}" -e demorse 2>"$work/rpm.log" || fail "$package does not remove: $(cat "$work/rpm.log")"
    after=$(find "$root" ! -path "$root/var/lib/rpm/*" | sort)
    [ "$before" = "$after" ] ||
        fail "$package leaves $(comm -13 <(echo "$before") <(echo "$after") | tr '\n' ' ')when removed"
    checked "$package: Packager \"$contact\", ${homepage:+URL $homepage, }no Provides but its own," \
        "no relation but Requires, as rpm's generator finds them, no epoch, script or trigger, the program" \
        "of its .deb, its licence, not relocatable, installs, runs and removes cleanly"
done
