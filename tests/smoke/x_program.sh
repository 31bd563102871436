# shellcheck shell=bash
# The program in a real X server, sourced by the tests that start it there: an X server of the
# test's own, the program started in it, its first visible window awaited, the program ended.
# Needs the tools in x_tools; works without a display or terminal, as root too.

# shellcheck source-path=SCRIPTDIR source=../support/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# shellcheck disable=SC2034 # for the tests' need_tools
x_tools=(xvfb-run xauth xdotool timeout)

# Runs the function named first, with the further arguments, in an X server of its own (a
# 1280 by 1024 screen), whatever the environment says about displays and platforms, under
# Russian settings; the status is the function's. The function runs in another shell, which has
# every function defined so far but none of the variables.
# Usage: in_x <function> [arguments...]
in_x() {
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY LANG=ru_RU.UTF-8 LC_ALL='' LANGUAGE='' \
        xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$(declare -f); \"\$@\"" _ "$@"
}

# Starts the program in the background, with the NAME=VALUE settings added to its environment
# and its output in <work>/output, and waits until it runs. Sets pid (the program's own, by
# which xdotool finds its windows), guard (the background job, for wait) and deadline (30 s on,
# for what the test awaits); a caller's locals of those names take them. timeout kills the
# program after 60 s should the test not get to end it.
# Usage: start_program <work folder> <program> [NAME=VALUE...]
start_program() {
    local work=$1 program=$2
    shift 2
    # bash writes its pid, then hands it over to the program with exec.
    # shellcheck disable=SC2016 # the inner shell expands them
    timeout -s KILL 60 env "$@" bash -c 'echo $$ >"$1"; exec "$2"' _ "$work/pid" "$program" \
        >"$work/output" 2>&1 </dev/null &
    guard=$!
    deadline=$((SECONDS + 30))
    until [[ -s $work/pid ]]; do
        if ((SECONDS > deadline)); then
            echo "FAIL: the program did not start" >&2
            return 1
        fi
        sleep 0.05
    done
    pid=$(<"$work/pid")
}

# Waits for the started program's first visible window and sets window. Fails, with the
# program's output, when the program ends first or the deadline passes (then it ends the
# program); `what` names what the program should have shown, as "a window".
# Usage: wait_for_window <work folder> <what>
wait_for_window() {
    local work=$1 what=$2
    window=
    while :; do
        window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
        [[ -n $window ]] && return 0
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$guard"
            echo "FAIL: the program ended (status $?) before showing $what; its output:" >&2
            cat "$work/output" >&2
            return 1
        fi
        if ((SECONDS > deadline)); then
            echo "FAIL: no visible window within 30 s; the program's output:" >&2
            cat "$work/output" >&2
            end_program
            return 1
        fi
        sleep 0.1
    done
}

# Ends the started program, if it still runs, and waits for its job.
end_program() {
    kill "$pid" 2>/dev/null
    wait "$guard" 2>/dev/null
}
