#!/usr/bin/env bash
# The program in a real X server with a library loaded before it that sets the x87 precision
# to a double's: it shows the error box (captioned with the program's title) instead of its
# main window, and ends with status 1 once the box is closed with Enter.
# Usage: wrong_float_environment.sh <vectors binary> <library to preload>
# Needs Xvfb, xauth and xdotool. Works without a display or terminal, as root too.
set -u
# shellcheck source-path=SCRIPTDIR source=x_program.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_program.sh"

program=${1:-}
library=${2:-}
if [[ -z $program || -z $library ]]; then
    echo "usage: $0 <vectors binary> <library to preload>" >&2
    exit 2
fi
need_program "$program"
if [[ ! -e $library ]]; then
    echo "FAIL: no such file: $library" >&2
    exit 1
fi
program=$(realpath "$program")
library=$(realpath "$library")
need_tools "${x_tools[@]}"

inside_x() {
    local program=$1 library=$2 title main="Действия над векторами"
    local work pid guard deadline window names status
    title=$(basename "$program")
    title=${title%%.*}
    work=$(mktemp -d)
    trap 'rm -rf "$work"' RETURN

    start_program "$work" "$program" LD_PRELOAD="$library" ASAN_OPTIONS=verify_asan_link_order=0 ||
        return 1
    wait_for_window "$work" "a box" || return 1

    # Every window of the program, shown or not: the box alone, no main window made.
    names=$(xdotool search --pid "$pid" 2>/dev/null | while read -r id; do
        xdotool getwindowname "$id" 2>/dev/null
    done)
    if grep -qxF "$main" <<<"$names"; then
        echo "FAIL: the main window was made in spite of the wrong environment" >&2
        end_program
        return 1
    fi
    if [[ $(xdotool getwindowname "$window" 2>/dev/null) != "$title" ]]; then
        echo "FAIL: the window shown is not the box captioned \"$title\"; windows: $names" >&2
        end_program
        return 1
    fi

    # Enter presses the box's one button. The release may find the window already gone.
    xdotool key --window "$window" Return 2>/dev/null
    wait "$guard"
    status=$?
    if ((status != 1)); then
        echo "FAIL: the program ended with status $status, expected 1; its output:" >&2
        cat "$work/output" >&2
        return 1
    fi
    echo "PASS: the error box \"$title\" appeared, no main window, and the program ended with status 1"
}

in_x inside_x "$program" "$library"
status=$?
if ((status != 0)); then
    echo "FAIL: wrong floating-point environment test (status $status)" >&2
fi
exit "$status"
