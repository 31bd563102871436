#!/usr/bin/env bash
# The program in a real X server: it starts and shows its main window, "Действия над векторами".
# Usage: start_window.sh <path of the vectors binary>
# Needs Xvfb, xauth and xdotool. Works without a display or terminal, as root too.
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
need_tools "${x_tools[@]}"

# Runs inside the X server: starts the program, waits for its window, ends it.
inside_x() {
    local program=$1 expected="Действия над векторами"
    local work pid guard deadline window name
    work=$(mktemp -d)
    trap 'rm -rf "$work"' RETURN

    start_program "$work" "$program" || return 1
    wait_for_window "$work" "a window" || return 1
    name=$(xdotool getwindowname "$window" 2>/dev/null)
    end_program
    if [[ $name != "$expected" ]]; then
        echo "FAIL: the first window is named \"$name\", expected \"$expected\"" >&2
        return 1
    fi
    echo "PASS: the main window \"$name\" appeared"
}

in_x inside_x "$program"
status=$?
if ((status != 0)); then
    echo "FAIL: start-up smoke test (status $status)" >&2
fi
exit "$status"
