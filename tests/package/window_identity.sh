#!/usr/bin/env bash
# The program's window in a real X server carries what its desktop entry promises: its WM_CLASS
# class is the entry's StartupWMClass (so the desktop matches the window to the entry), the
# program is the one Exec names, and the window gets the program's own icon at 16, 32, 48 and
# 64 pixels.
# Usage: window_identity.sh <vectors binary> <desktop entry>
# Needs xvfb-run (with xauth), xdotool and xprop.
set -u

program=${1:-} entry=${2:-}
if [[ ! -x $program || ! -f $entry ]]; then
    echo "usage: $0 <vectors binary> <desktop entry>" >&2
    exit 2
fi
program=$(realpath "$program")
entry=$(realpath "$entry")

inside_x() {
    local program=$1 entry=$2 work pid guard window class wanted icons deadline failures=0
    work=$(mktemp -d)
    trap 'rm -rf "$work"' RETURN
    # shellcheck disable=SC2016 # the inner shell expands them
    timeout -s KILL 60 bash -c 'echo $$ >"$1"; exec "$2"' _ "$work/pid" "$program" \
        >"$work/output" 2>&1 </dev/null &
    guard=$!
    deadline=$((SECONDS + 30))
    until [[ -s $work/pid ]]; do
        ((SECONDS < deadline)) || { echo "FAIL: the program did not start" >&2; return 1; }
        sleep 0.05
    done
    pid=$(<"$work/pid")
    window=
    until [[ -n $window ]]; do
        window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
        if [[ -z $window ]] && { ! kill -0 "$pid" 2>/dev/null || ((SECONDS > deadline)); }; then
            echo "FAIL: no window from the program; its output:" >&2
            cat "$work/output" >&2
            kill "$pid" 2>/dev/null
            wait "$guard" 2>/dev/null
            return 1
        fi
        sleep 0.1
    done

    # WM_CLASS(STRING) = "instance", "class"
    class=$(xprop -id "$window" WM_CLASS | sed -nE 's/^WM_CLASS\(STRING\) = "[^"]*", "([^"]*)"$/\1/p')
    wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
    if [[ -z $class || $class != "$wanted" ]]; then
        echo "FAIL: the window's class is \"$class\", the entry's StartupWMClass \"$wanted\"" >&2
        failures=$((failures + 1))
    fi
    if [[ $(sed -n 's/^Exec=//p' "$entry") != "$(basename "$program")" ]]; then
        echo "FAIL: the entry's Exec does not name the program $(basename "$program")" >&2
        failures=$((failures + 1))
    fi
    # The icon is set once the program's event loop runs.
    while :; do
        icons=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
        [[ -n $icons ]] && break
        ((SECONDS < deadline)) || break
        sleep 0.1
    done
    if [[ $icons != "Icon (16 x 16) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) " ]]; then
        echo "FAIL: the window's icons are \"$icons\", expected 16, 32, 48 and 64 pixels" >&2
        failures=$((failures + 1))
    fi
    kill "$pid" 2>/dev/null
    wait "$guard" 2>/dev/null
    ((failures == 0)) || return 1
    echo "PASS: class \"$class\", icons $icons"
}

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export LANG=ru_RU.UTF-8 LC_ALL='' LANGUAGE=
xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash -c "$(declare -f inside_x); inside_x \"\$1\" \"\$2\"" _ "$program" "$entry"
