#!/usr/bin/env bash
# The first-frame watcher in a real X server: it reports the first pixels drawn, not the map.
# Usage: test_first_frame.sh <first_frame binary> <late_paint binary>
# Needs xvfb-run (with xauth).
set -u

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

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
TMPDIR_TEST=$(mktemp -d)
trap 'rm -rf "$TMPDIR_TEST"' EXIT
export TMPDIR_TEST
xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash -c "$(declare -f inside_x); inside_x \"\$1\" \"\$2\"" _ "$watcher" "$late"
