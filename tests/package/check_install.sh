#!/usr/bin/env bash
# Checks an install of the program into a staging folder (DESTDIR, prefix /usr).
# Usage: check_install.sh <check> <staging folder> <expected file list> <version>
#   files     the installed files are exactly the list, every name the desktop entry and the
#             metainfo use (program, icon in each hicolor size, desktop id) is installed where
#             the desktop looks for it, and the metainfo's newest release and the change log's
#             newest entry are the project's version
#   entry     desktop-file-validate finds nothing to say about the desktop entry, which has
#             its texts in English and Russian and the menu's education and mathematics places
#   metainfo  appstreamcli finds no error, warning or remark in the metainfo (only the pedantic
#             one on the capitals of the id), which has the licences, developer, content
#             rating and texts in English and Russian that software centres show
set -u
# shellcheck source-path=SCRIPTDIR source=../support/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

check=${1:-} staging=${2:-} expected=${3:-} version=${4:-}
if [[ -z $check || ! -d $staging || ! -f $expected || -z $version ]]; then
    echo "usage: $0 files|entry|metainfo <staging folder> <expected file list> <version>" >&2
    exit 2
fi

id=org.vectorscalc.Vectors
entry=$staging/usr/share/applications/$id.desktop
metainfo=$staging/usr/share/metainfo/$id.metainfo.xml

# The value of a key of the [Desktop Entry] group (untranslated).
entry_value() {
    awk -v key="$1" '
        /^\[/ { group = $0 }
        group == "[Desktop Entry]" && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
    ' "$entry"
}

case $check in
files)
    actual=$(cd "$staging" && find . -mindepth 1 ! -type d -printf '%P\n' | LC_ALL=C sort)
    wanted=$(LC_ALL=C sort "$expected")
    if [[ $actual != "$wanted" ]]; then
        fail "the installed files differ from the list (< installed, > expected):"
        diff <(echo "$actual") <(echo "$wanted") | grep '^[<>]' >&2
    fi
    empty=$(cd "$staging" && find . -mindepth 1 -type d -empty -printf '%P\n')
    [[ -z $empty ]] || fail "empty folders installed: $empty"

    [[ -f $entry ]] || { fail "no desktop entry at ${entry#"$staging"/}"; exit 1; }
    [[ -f $metainfo ]] || { fail "no metainfo at ${metainfo#"$staging"/}"; exit 1; }

    # Exec names a program on the PATH, without arguments or field codes.
    exec_line=$(entry_value Exec)
    [[ $exec_line =~ ^[a-z]+$ ]] || fail "Exec is \"$exec_line\", not a bare program name"
    [[ -x $staging/usr/bin/$exec_line && -f $staging/usr/bin/$exec_line ]] ||
        fail "Exec names $exec_line, which is not an installed program in usr/bin"
    [[ -f $staging/usr/share/man/man1/$exec_line.1.gz ]] || fail "no manual page for $exec_line"

    # Icon names the icon the hicolor theme holds at every size, and as a drawing.
    icon=$(entry_value Icon)
    [[ $icon == "$id" ]] || fail "Icon is \"$icon\", not the desktop id $id"
    for size in 16 32 48 64 128 256; do
        picture=$staging/usr/share/icons/hicolor/${size}x$size/apps/$icon.png
        if [[ ! -f $picture ]]; then
            fail "no $size px icon at ${picture#"$staging"/}"
        elif ! file -b "$picture" | grep -q "^PNG image data, $size x $size,"; then
            fail "${picture#"$staging"/} is not a $size x $size PNG picture: $(file -b "$picture")"
        fi
    done
    drawing=$staging/usr/share/icons/hicolor/scalable/apps/$icon.svg
    if [[ ! -f $drawing ]] || ! xmllint --noout "$drawing" 2>/dev/null; then
        fail "no well-formed drawing at ${drawing#"$staging"/}"
    fi

    # The metainfo names this component, its installed entry and program, and this version.
    xpath() { xmllint --xpath "string($1)" "$metainfo" 2>/dev/null; }
    [[ $(xpath /component/id) == "$id" ]] || fail "metainfo id is \"$(xpath /component/id)\""
    launchable=$(xpath '/component/launchable[@type="desktop-id"]')
    [[ -f $staging/usr/share/applications/$launchable ]] ||
        fail "metainfo launchable \"$launchable\" is not an installed desktop entry"
    binary=$(xpath /component/provides/binary)
    [[ -x $staging/usr/bin/$binary && $binary == "$exec_line" ]] ||
        fail "metainfo provides binary \"$binary\", not the installed program $exec_line"
    release=$(xpath '/component/releases/release[1]/@version')
    [[ $release == "$version" ]] ||
        fail "the metainfo's newest release is \"$release\", the project's version $version"
    # So does the change log Debian keeps beside the copyright.
    changelog=$(mktemp)
    gzip -dc "$staging/usr/share/doc/$binary/changelog.gz" >"$changelog" 2>/dev/null
    logged=$(dpkg-parsechangelog -l "$changelog" -S Version 2>/dev/null)
    rm -f "$changelog"
    [[ $logged == "$version" ]] ||
        fail "the change log's newest version is \"$logged\", the project's version $version"
    ;;
entry)
    [[ -f $entry ]] || { fail "no desktop entry at ${entry#"$staging"/}"; exit 1; }
    output=$(desktop-file-validate "$entry" 2>&1)
    status=$?
    if ((status != 0)) || [[ -n $output ]]; then
        fail "desktop-file-validate (status $status):"
        echo "$output" >&2
    fi
    for key in Name GenericName Comment Keywords; do
        [[ -n $(entry_value "$key") ]] || fail "the entry has no $key"
        [[ -n $(entry_value "${key}[ru]") ]] || fail "the entry has no ${key}[ru]"
    done
    [[ $(entry_value Categories) == "Education;Math;" ]] ||
        fail "Categories is \"$(entry_value Categories)\", not Education;Math;"
    ;;
metainfo)
    [[ -f $metainfo ]] || { fail "no metainfo at ${metainfo#"$staging"/}"; exit 1; }
    output=$(appstreamcli validate --no-net --explain "$metainfo" 2>&1)
    status=$?
    if ((status != 0)) || grep -q '^[EWI]:' <<<"$output"; then
        fail "appstreamcli validate (status $status):"
        echo "$output" >&2
    fi
    xpath() { xmllint --xpath "string($1)" "$metainfo" 2>/dev/null; }
    expect() {
        [[ $(xpath "$1") == "$2" ]] || fail "metainfo $1 is \"$(xpath "$1")\", expected \"$2\""
    }
    expect /component/metadata_license CC0-1.0
    expect /component/project_license GPL-3.0-or-later
    expect /component/developer_name "vectors developers"
    expect '/component/content_rating/@type' oars-1.1
    for element in name summary 'description/p'; do
        [[ -n $(xpath "/component/${element}[not(@xml:lang)]") ]] ||
            fail "metainfo has no English $element"
        [[ -n $(xpath "/component/${element}[@xml:lang='ru']") ]] ||
            fail "metainfo has no Russian $element"
    done
    ;;
*)
    echo "unknown check: $check" >&2
    exit 2
    ;;
esac

if ((failures > 0)); then
    exit 1
fi
echo "PASS: $check"
