#!/usr/bin/env bash
# The program in a real X server with a library loaded before it that sets the x87 precision
# to a double's: it shows the error box (captioned with the program's title) instead of its
# main window, and ends with status 1 once the box is closed with Enter.
# Usage: wrong_float_environment.sh <vectors binary> <library to preload>
# Needs xvfb-run (with xauth) and xdotool. Works without a display or terminal, as root too.
set -u

program=${1:-}
library=${2:-}
if [[ -z $program || -z $library ]]; then
    echo "usage: $0 <vectors binary> <library to preload>" >&2
    exit 2
fi
for file in "$program" "$library"; do
    if [[ ! -e $file ]]; then
        echo "FAIL: no such file: $file" >&2
        exit 1
    fi
done
program=$(realpath "$program")
library=$(realpath "$library")
for tool in xvfb-run xauth xdotool timeout; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is missing" >&2
        exit 1
    fi
done

inside_x() {
    local program=$1 library=$2 title main="Действия над векторами"
    local work pid window names status deadline
    title=$(basename "$program")
    title=${title%%.*}
    work=$(mktemp -d)
    trap 'rm -rf "$work"' RETURN

    timeout -s KILL 60 env LD_PRELOAD="$library" ASAN_OPTIONS=verify_asan_link_order=0 \
        bash -c 'echo $$ >"$1"; exec "$2"' _ "$work/pid" "$program" \
        >"$work/output" 2>&1 </dev/null &
    local guard=$!
    deadline=$((SECONDS + 30))
    until [[ -s $work/pid ]]; do
        if ((SECONDS > deadline)); then
            echo "FAIL: the program did not start" >&2
            return 1
        fi
        sleep 0.05
    done
    pid=$(<"$work/pid")

    window=
    while :; do
        window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
        [[ -n $window ]] && break
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$guard"
            echo "FAIL: the program ended (status $?) without showing a box; its output:" >&2
            cat "$work/output" >&2
            return 1
        fi
        if ((SECONDS > deadline)); then
            echo "FAIL: no visible window within 30 s; the program's output:" >&2
            cat "$work/output" >&2
            kill "$pid" 2>/dev/null
            wait "$guard"
            return 1
        fi
        sleep 0.1
    done

    # Every window of the program, shown or not: the box alone, no main window made.
    names=$(xdotool search --pid "$pid" 2>/dev/null | while read -r id; do
        xdotool getwindowname "$id" 2>/dev/null
    done)
    if grep -qxF "$main" <<<"$names"; then
        echo "FAIL: the main window was made in spite of the wrong environment" >&2
        kill "$pid" 2>/dev/null
        wait "$guard" 2>/dev/null
        return 1
    fi
    if [[ $(xdotool getwindowname "$window" 2>/dev/null) != "$title" ]]; then
        echo "FAIL: the window shown is not the box captioned \"$title\"; windows: $names" >&2
        kill "$pid" 2>/dev/null
        wait "$guard" 2>/dev/null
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

# A real X server of our own, whatever the environment says about displays and platforms.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export LANG=ru_RU.UTF-8 LC_ALL= LANGUAGE=
xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash -c "$(declare -f inside_x); inside_x \"\$1\" \"\$2\"" _ "$program" "$library"
status=$?
if ((status != 0)); then
    echo "FAIL: wrong floating-point environment test (status $status)" >&2
fi
exit "$status"
