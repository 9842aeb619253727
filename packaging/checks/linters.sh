#!/usr/bin/env bash
# lintian and rpmlint on the packages that DIR holds, one at least: lintian on the Debian packages
# at every level, and rpmlint on each rpm package with a distribution's settings
# (packaging/rpm/rpmlint.toml), silent both. packaging/release runs it on the host's packages, made
# first, before it builds another platform, and packaging/check_release on them all. Each line that
# a tool says is given whole, and where it falls on what a setting of the release fills, the
# setting is named: a field of DEMORSE_CONTACT (Maintainer, Packager) or DEMORSE_HOMEPAGE
# (Homepage, URL), its value, or the manual page, whose BUGS section shows the settings.
# shellcheck source-path=SCRIPTDIR/../.. source=packaging/checks/common.sh
source "$(dirname "$0")/common.sh"

debs=()
rpms=()
first=''
for platform in "${platforms[@]}"; do
    for kind in deb rpm; do
        file=$(release_file "$kind" "$version" "$platform")
        if [ -n "$file" ] && [ -e "$release/$file" ]; then
            first=${first:-$platform}
            if [ "$kind" = deb ]; then
                debs+=("$file")
            else
                rpms+=("$file")
            fi
        fi
    done
done
[ -n "$first" ] || fail "$release holds no package for lintian or rpmlint"
# The release's builds all take the settings from its environment: those of one build are theirs.
contact=$(setting "${preset[$first]}" DEMORSE_CONTACT)
homepage=$(setting "${preset[$first]}" DEMORSE_HOMEPAGE)
note=$(sed -n 's/^DEMORSE_CONTACT_NOTE:INTERNAL=//p' "$builds/${preset[$first]}/CMakeCache.txt")
address=${contact##*<}
address=${address%>}
page='usr/share/man/man1/demorse\.1\.gz'

# settings_of LINE: the settings, one a line, that a line of lintian's or rpmlint's falls on.
settings_of() {
    local line=$1
    if grep -Eq " (Maintainer|Packager)( |$)" <<<"$line" || grep -qF -e "$contact" -e "$address" <<<"$line" ||
        { [ -z "$note" ] && grep -q "$page" <<<"$line"; }; then
        echo DEMORSE_CONTACT
    fi
    if [ -n "$homepage" ] && { grep -Eq " (Homepage|URL)( |$)" <<<"$line" || grep -qF "$homepage" <<<"$line" ||
        grep -q "$page" <<<"$line"; }; then
        echo DEMORSE_HOMEPAGE
    fi
}

# refused TOOL LABEL SAID: says each line of SAID, what TOOL said of LABEL, naming the settings that
# it falls on; the check fails once both tools have said all.
refusals=0
refused() {
    local line named is
    while IFS= read -r line; do
        named=$(settings_of "$line")
        if [ -n "$named" ]; then
            is=is
            [ "$(wc -l <<<"$named")" = 1 ] || is=are
            echo "$check_name: $(sed ':a; N; s/\n/ and /; ta' <<<"$named") $is refused by $1 in $2: $line" >&2
        else
            echo "$check_name: $1 on $2: $line" >&2
        fi
    done <<<"$3"
    refusals=$((refusals + 1))
}

if ((${#debs[@]} > 0)); then
    label=${debs[0]}
    ((${#debs[@]} == 1)) || label="the ${#debs[@]} Debian packages"
    # lintian keeps its scratch files in TMPDIR: this check's folder.
    if ! said=$(cd "$release" && TMPDIR=$work lintian --allow-root -I -E --pedantic "${debs[@]}" 2>&1) ||
        [ -n "$said" ]; then
        refused lintian "$label" "$said"
    else
        checked "lintian: no tag at any level on $label"
    fi
fi
# rpmlint opens rpm's database and its spelling checker's dictionaries under HOME: this check's.
mkdir -p "$work/rpmlint-home"
for package in "${rpms[@]}"; do
    status=0
    said=$(HOME=$work/rpmlint-home rpmlint -c packaging/rpm/rpmlint.toml "$work/release/$package" 2>&1) ||
        status=$?
    if ((status != 0)) || ! grep -q ' 0 errors, 0 warnings' <<<"$said"; then
        # Its errors and warnings, or all it said where it names none.
        tags=$(grep -E '^[^ ]+: [EW]: ' <<<"$said" || true)
        refused rpmlint "$package" "${tags:-$said}"
    else
        checked "rpmlint: no error or warning on $package"
    fi
done
((refusals == 0)) || exit 1
