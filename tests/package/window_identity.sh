#!/usr/bin/env bash
# The program's window in a real X server carries what its desktop entry promises: its WM_CLASS
# class is the entry's StartupWMClass (so the desktop matches the window to the entry), the
# program is the one Exec names, and the window gets the program's own icon at 16, 32, 48 and
# 64 pixels.
# Usage: window_identity.sh <vectors binary> <desktop entry>
# Needs Xvfb, xauth, xdotool and xprop.
set -u

# shellcheck source-path=SCRIPTDIR source=../smoke/x_program.sh
source "$(dirname "${BASH_SOURCE[0]}")/../smoke/x_program.sh"

program=${1:-} entry=${2:-}
if [[ ! -x $program || ! -f $entry ]]; then
    echo "usage: $0 <vectors binary> <desktop entry>" >&2
    exit 2
fi
program=$(realpath "$program")
entry=$(realpath "$entry")
need_tools "${x_tools[@]}" xprop

inside_x() {
    local program=$1 entry=$2 work pid guard deadline window class wanted icons failures=0
    work=$(mktemp -d)
    trap 'rm -rf "$work"' RETURN
    start_program "$work" "$program" || return 1
    wait_for_window "$work" "a window" || return 1

    # WM_CLASS(STRING) = "instance", "class"
    class=$(xprop -id "$window" WM_CLASS | sed -nE 's/^WM_CLASS\(STRING\) = "[^"]*", "([^"]*)"$/\1/p')
    wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
    if [[ -z $class || $class != "$wanted" ]]; then
        fail "the window's class is \"$class\", the entry's StartupWMClass \"$wanted\""
    fi
    if [[ $(sed -n 's/^Exec=//p' "$entry") != "$(basename "$program")" ]]; then
        fail "the entry's Exec does not name the program $(basename "$program")"
    fi
    # The icon is set once the program's event loop runs.
    while :; do
        icons=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
        [[ -n $icons ]] && break
        ((SECONDS < deadline)) || break
        sleep 0.1
    done
    if [[ $icons != "Icon (16 x 16) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) " ]]; then
        fail "the window's icons are \"$icons\", expected 16, 32, 48 and 64 pixels"
    fi
    end_program
    ((failures == 0)) || return 1
    echo "PASS: class \"$class\", icons $icons"
}

in_x inside_x "$program" "$entry"
