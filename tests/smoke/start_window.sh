#!/usr/bin/env bash
# The program in a real X server: it starts and shows its main window, "Действия над векторами".
# Usage: start_window.sh <path of the vectors binary>
# Needs xvfb-run (with xauth) and xdotool. Works without a display or terminal, as root too.
set -u

program=${1:-}
if [[ -z $program ]]; then
    echo "usage: $0 <vectors binary>" >&2
    exit 2
fi
if [[ ! -x $program ]]; then
    echo "FAIL: not an executable program: $program" >&2
    exit 1
fi
program=$(realpath "$program")
for tool in xvfb-run xauth xdotool timeout; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is missing" >&2
        exit 1
    fi
done

# Runs inside the X server: starts the program, waits for its window, ends it.
inside_x() {
    local program=$1 expected="Действия над векторами"
    local work pid name window deadline
    work=$(mktemp -d)
    trap 'rm -rf "$work"' RETURN

    # The program's own pid (bash hands it over to the program with exec), so that xdotool can
    # find its windows; timeout ends it should this script not get to.
    timeout -s KILL 60 bash -c 'echo $$ >"$1"; exec "$2"' _ "$work/pid" "$program" \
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
            echo "FAIL: the program ended (status $?) before showing a window; its output:" >&2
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

    name=$(xdotool getwindowname "$window" 2>/dev/null)
    kill "$pid" 2>/dev/null
    wait "$guard" 2>/dev/null
    if [[ $name != "$expected" ]]; then
        echo "FAIL: the first window is named \"$name\", expected \"$expected\"" >&2
        return 1
    fi
    echo "PASS: the main window \"$name\" appeared"
}

# A real X server of our own, whatever the environment says about displays and platforms.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export LANG=ru_RU.UTF-8 LC_ALL= LANGUAGE=
xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash -c "$(declare -f inside_x); inside_x \"\$1\"" _ "$program"
status=$?
if ((status != 0)); then
    echo "FAIL: start-up smoke test (status $status)" >&2
fi
exit "$status"
