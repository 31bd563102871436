#!/usr/bin/env bash
# Builds the Debian package of a build folder with CPack, into a scratch folder, and checks it:
# it holds exactly the files an install puts in place, owned by root with the usual modes, the
# program stripped; its control fields name the package, version, maintainer, section and
# priority, no invented homepage, and depend on the Qt libraries (found by the shared-library
# scan) and on what the program loads without linking it.
# Usage: check_deb.sh <build folder> <expected file list> <version>
set -u
# shellcheck source-path=SCRIPTDIR source=../support/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

build=${1:-} expected=${2:-} version=${3:-}
if [[ ! -f $build/CPackConfig.cmake || ! -f $expected || -z $version ]]; then
    echo "usage: $0 <build folder with CPackConfig.cmake> <expected file list> <version>" >&2
    exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
    echo "FAIL: cpack did not make the package:" >&2
    cat "$work/cpack.log" >&2
    exit 1
fi
deb=$work/vectors_${version}_$(dpkg --print-architecture).deb
if [[ ! -f $deb ]]; then
    echo "FAIL: no $(basename "$deb"); cpack made: $(cd "$work" && ls -- *.deb 2>/dev/null)" >&2
    exit 1
fi

# Contents: "mode owner/group size date time ./path".
contents=$(dpkg-deb -c "$deb") || { echo "FAIL: dpkg-deb -c cannot read the package" >&2; exit 1; }
files=$(awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' <<<"$contents" | LC_ALL=C sort)
wanted=$(LC_ALL=C sort "$expected")
if [[ $files != "$wanted" ]]; then
    fail "the package's files differ from the list (< package, > expected):"
    diff <(echo "$files") <(echo "$wanted") | grep '^[<>]' >&2
fi
while read -r mode owner _ _ _ path; do
    if [[ $mode == d* ]]; then
        want=drwxr-xr-x
    elif [[ $path == ./usr/bin/* ]]; then
        want=-rwxr-xr-x
    else
        want=-rw-r--r--
    fi
    [[ $mode == "$want" ]] || fail "$path has mode $mode, not $want"
    [[ $owner == root/root ]] || fail "$path is owned by $owner, not root/root"
done <<<"$contents"
dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$work" ./usr/bin/vectors 2>/dev/null
if ! file -b "$work/usr/bin/vectors" 2>/dev/null | grep -q ', stripped'; then
    fail "the packaged program is not stripped: $(file -b "$work/usr/bin/vectors" 2>&1)"
fi

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {
    local value
    value=$(field "$1")
    [[ $value == "$2" ]] || fail "$1 is \"$value\", expected \"$2\""
}
expect_field Package vectors
expect_field Version "$version"
expect_field Architecture "$(dpkg --print-architecture)"
expect_field Maintainer "vectors developers <maintainers@vectorscalc.org>"
expect_field Section education
expect_field Priority optional
[[ -z $(field Homepage) ]] || fail "Homepage is \"$(field Homepage)\"; the project has none"
description=$(field Description)
[[ ${description%%$'\n'*} == "teaching calculator for operations on vectors" ]] ||
    fail "Description's synopsis is \"${description%%$'\n'*}\""
[[ $description == *$'\n '* ]] || fail "Description has no extended text"
[[ $(field Installed-Size) =~ ^[0-9]+$ ]] || fail "no Installed-Size"

# Depends: each entry is "name" or "name (op version)", alternatives joined by "|".
depends=$(field Depends)
names=" $(tr ',|' '\n' <<<"$depends" | sed -E 's/^ *([^ (]+).*/\1/' | tr '\n' ' ') "
for package in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 \
        qt6-translations-l10n fonts-liberation2; do
    [[ $names == *" $package "* ]] || fail "Depends lacks $package: $depends"
done
# The Qt libraries come from the scan, with the versions their shlibs files ask for.
[[ $depends =~ libqt6core6\ \(\>=\ 6\. ]] || fail "libqt6core6 without a version from the scan: $depends"

if ((failures > 0)); then
    exit 1
fi
echo "PASS: $(basename "$deb"), Depends: $depends"
