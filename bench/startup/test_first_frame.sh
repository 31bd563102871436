#!/usr/bin/env bash
# The first-frame watcher in a real X server: it reports the first pixels drawn, not the map.
# Usage: test_first_frame.sh <first_frame binary> <late_paint binary>
# Needs Xvfb and xauth.
set -u
# shellcheck source-path=SCRIPTDIR source=../../tests/smoke/x_program.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/smoke/x_program.sh"

watcher=${1:-}
late=${2:-}
if [[ ! -x $watcher || ! -x $late ]]; then
    echo "usage: $0 <first_frame binary> <late_paint binary>" >&2
    exit 2
fi

inside_x() {
    local watcher=$1 late=$2 result map frame memory status
    # A window painted 300 ms after its map: the frame comes at least that much later.
    result=$("$watcher" "$late" 300) || { echo "FAIL: no frame from $late" >&2; return 1; }
    read -r map frame memory <<<"$result"
    if ! awk -v m="$map" -v f="$frame" -v k="$memory" \
        'BEGIN { exit !(m > 0 && f - m >= 300 && f - m < 5000 && k > 1000) }'; then
        echo "FAIL: \"$result\": expected the frame 300 ms or more after the map" >&2
        return 1
    fi
    # A program that ends without a window fails, saying so.
    status=0
    "$watcher" --timeout 5 true >/dev/null 2>"$TMPDIR_TEST/err" || status=$?
    if ((status != 1)) || ! grep -q "before drawing a window" "$TMPDIR_TEST/err"; then
        echo "FAIL: a program without a window gave status $status" >&2
        return 1
    fi
    echo "PASS: map $map ms, frame $frame ms, $memory KiB; no window, status 1"
}

need_tools Xvfb xauth timeout
TMPDIR_TEST=$(mktemp -d)
trap 'rm -rf "$TMPDIR_TEST"' EXIT
export TMPDIR_TEST
in_x inside_x "$watcher" "$late"
