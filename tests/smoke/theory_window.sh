#!/usr/bin/env bash
# The theory window under a window manager (openbox) in a real X server: opened with F1 from the
# main window, its frame lies wholly inside the desktop's available area, on the whole 1280 by
# 1024 screen and on an area of 800 by 600 (the window manager's margins keep the rest for
# panels), each at scale 1 and 2.
# Usage: theory_window.sh <path of the vectors binary>
# Needs Xvfb and xauth, xdotool, xprop, xwininfo and openbox. Works without a display or
# terminal, as root too.
set -u
# shellcheck source-path=SCRIPTDIR source=x_program.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_program.sh"

program=${1:-}
if [[ -z $program ]]; then
    echo "usage: $0 <vectors binary>" >&2
    exit 2
fi
need_program "$program"
program=$(realpath "$program")
need_tools "${x_tools[@]}" openbox xprop xwininfo

# The numbers of a root window property, blank-separated: "_NET_WORKAREA(CARDINAL) = 0, 0, …".
root_numbers() {
    xprop -root "$1" 2>/dev/null | sed -n 's/^[^=]*= //p' | tr -d ','
}

# Starts openbox with margins <right> <bottom> and waits until it manages the screen and its
# work area is the screen less the margins. Sets wm (the window manager's pid).
#
# An openbox that ends leaves its work area on the root window: were it kept, the next case's
# wait would end at once, the program would start while the new openbox is still starting, and
# a window mapped then is never managed nor shown (any client's, an xmessage's too). So the
# work area is removed first, and awaited as the new openbox sets it, once it takes requests.
start_window_manager() {
    local work=$1 right=$2 bottom=$3 area
    xprop -root -remove _NET_WORKAREA 2>/dev/null
    xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null
    cat >"$work/rc.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>$bottom</bottom><left>0</left><right>$right</right></margins>
</openbox_config>
EOF
    openbox --config-file "$work/rc.xml" >"$work/openbox.log" 2>&1 &
    wm=$!
    local until=$((SECONDS + 20))
    while :; do
        read -ra area <<<"$(root_numbers _NET_WORKAREA)"
        if ((${#area[@]} >= 4 && area[2] == 1280 - right && area[3] == 1024 - bottom)); then
            return 0
        fi
        if ((SECONDS > until)); then
            echo "FAIL: openbox did not take the screen; its output:" >&2
            cat "$work/openbox.log" >&2
            return 1
        fi
        sleep 0.1
    done
}

# Waits for the started program's visible window named $1 and sets window.
wait_for_named_window() {
    local name=$1 candidate
    window=
    while ((SECONDS <= deadline)); do
        for candidate in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            if [[ $(xdotool getwindowname "$candidate" 2>/dev/null) == "$name" ]]; then
                window=$candidate
                return 0
            fi
        done
        sleep 0.1
    done
    echo "FAIL: no window «$name» within 30 s; the program's output:" >&2
    cat "$work/output" >&2
    return 1
}

# One case: the theory's frame inside the work area. Prints PASS or FAIL, returns 1 on failure.
check_case() {
    local work=$1 right=$2 bottom=$3 scale=$4
    local pid guard deadline window wm area extents x y width height
    local about="area $((1280 - right))x$((1024 - bottom)), scale $scale"
    start_window_manager "$work" "$right" "$bottom" || return 1
    start_program "$work" "$program" QT_SCALE_FACTOR="$scale" || {
        kill "$wm"
        return 1
    }
    local status=0
    if wait_for_window "$work" "the main window"; then
        xdotool windowactivate --sync "$window" key F1 2>/dev/null
        if wait_for_named_window "Теория"; then
            # The frame's size comes from the window manager once it has framed the window.
            extents=()
            while ((${#extents[@]} < 4 && SECONDS <= deadline)); do
                read -ra extents <<<"$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null |
                    sed -n 's/^[^=]*= //p' | tr -d ',')"
                sleep 0.1
            done
            sleep 0.5 # the window settles where the manager put it
            read -ra area <<<"$(root_numbers _NET_WORKAREA)"
            x=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')
            y=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
            width=$(xwininfo -id "$window" | sed -n 's/.*Width: *//p')
            height=$(xwininfo -id "$window" | sed -n 's/.*Height: *//p')
            # extents: left, right, top, bottom
            local left=$((x - extents[0])) top=$((y - extents[2]))
            local outer_right=$((x + width + extents[1])) outer_bottom=$((y + height + extents[3]))
            local frame="frame ${left},${top} to ${outer_right},${outer_bottom}"
            if ((${#extents[@]} < 4)); then
                echo "FAIL: $about: the window manager gave the theory no frame" >&2
                status=1
            elif ((left < area[0] || top < area[1] || outer_right > area[0] + area[2] ||
                outer_bottom > area[1] + area[3])); then
                echo "FAIL: $about: the theory's $frame leaves the area ${area[*]:0:4}" >&2
                status=1
            else
                echo "PASS: $about: the theory's $frame"
            fi
        else
            status=1
        fi
    else
        status=1
    fi
    end_program
    kill "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
    return "$status"
}

# Runs inside the X server: every case, the window manager started anew for each.
inside_x() {
    local program=$1 work failed=0 scale margins
    work=$(mktemp -d)
    trap 'rm -rf "$work"' RETURN
    local case=0
    for margins in "0 0" "480 424"; do
        for scale in 1 2; do
            # A folder of its own for each case: the program's pid file, the output.
            case=$((case + 1))
            mkdir "$work/$case"
            # shellcheck disable=SC2086 # two numbers
            check_case "$work/$case" $margins "$scale" || failed=1
        done
    done
    return "$failed"
}

in_x inside_x "$program"
status=$?
if ((status != 0)); then
    echo "FAIL: theory window placement smoke test (status $status)" >&2
fi
exit "$status"
