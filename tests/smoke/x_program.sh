# shellcheck shell=bash
# The program in a real X server, sourced by the tests that start it there: an X server of the
# test's own, the program started in it, its first visible window awaited, the program ended.
# Needs the tools in x_tools; works without a display or terminal, as root too.

# shellcheck source-path=SCRIPTDIR source=../support/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# shellcheck disable=SC2034 # for the tests' need_tools
x_tools=(Xvfb xauth xdotool timeout)

# Runs the function named first, with the further arguments, in an X server of its own (a
# 1280 by 1024 screen), whatever the environment says about displays and platforms, under
# Russian settings; the status is the function's, 124 when it has not ended after x_limit
# seconds (100 unless set; 0 for no limit). The function runs in another shell, which has every
# function defined so far but none of the variables; the further arguments may also name a
# program to run there instead.
#
# No display number is chosen here: the server takes the first one free and writes it, once it
# accepts connections, to a descriptor read here. A number guessed from the lock files in /tmp
# can be taken all the same: by a test starting at the same moment, or by a server outside a
# chroot with a /tmp of its own, since the servers' abstract sockets are shared with it; the
# client then meets another server, or none. The server only lets in clients holding the cookie
# of an authority file made before it starts, whose one entry matches any display (family
# FamilyWild, no address, no display number). It runs with -noreset: by default a server resets
# whenever its last client leaves, and a program connecting during the reset aborts (xdotool's
# searches, each a client of its own, come and go while the program starts). The server is
# stopped, and waited for, however this ends: the function's end, a failure to start, the time
# limit, or a signal to the test's processes (as Ctrl+C and timeout send it; CTest kills them all
# at its own timeout, which is why the tests' TIMEOUT is above x_limit).
# Usage: in_x <function> [arguments...]
in_x() (
    # Every failure is handled here, in a caller's set -e too.
    set +e
    x_folder='' x_server='' x_client=''
    trap 'x_stop "$x_client" "$x_server" "$x_folder"' EXIT
    trap 'exit 129' HUP
    trap 'exit 130' INT
    trap 'exit 143' TERM
    x_folder=$(mktemp -d) || exit 1

    # The authority file's entry in xauth's numeric form: the family, then the length and the
    # bytes of the address, of the display number, of the protocol's name and of the cookie.
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    protocol=$(printf MIT-MAGIC-COOKIE-1 | od -An -tx1 | tr -d ' \n')
    : >"$x_folder/authority"
    xauth -q -f "$x_folder/authority" nmerge - <<<"ffff 0000  0000  0012 $protocol 0010 $cookie"
    if ! xauth -f "$x_folder/authority" list 2>/dev/null | grep -q "$cookie"; then
        echo "FAIL: no authority file for the X server" >&2
        exit 1
    fi

    # The server opens the pipe's writing end before it runs and closes it once it has written
    # the number, or when it ends without.
    mkfifo "$x_folder/display" || exit 1
    Xvfb -displayfd 3 -auth "$x_folder/authority" -noreset -screen 0 1280x1024x24 \
        3>"$x_folder/display" </dev/null >"$x_folder/server_output" 2>&1 &
    x_server=$!
    if ! read -r -t 30 display <"$x_folder/display" || [[ ! $display =~ ^[0-9]+$ ]]; then
        echo "FAIL: the X server did not start (within 30 s); its output:" >&2
        cat "$x_folder/server_output" >&2
        exit 1
    fi

    # In the background, so that a signal here is handled at once, not when the function ends.
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY=":$display" \
        XAUTHORITY="$x_folder/authority" LANG=ru_RU.UTF-8 LC_ALL='' LANGUAGE='' \
        timeout -k 5 "${x_limit:-100}" bash -c "$(declare -f); \"\$@\"" _ "$@" &
    x_client=$!
    wait "$x_client"
    status=$?
    x_client=''
    if ((status == 124)); then
        echo "FAIL: $1 had not ended in the X server after ${x_limit:-100} s" >&2
    fi
    exit "$status"
)

# Ends in_x's client, if it still runs, then its X server, waits for both and removes the
# server's files; an empty argument stands for what was not started or made.
# Usage: x_stop <client pid> <server pid> <folder>
x_stop() {
    local process
    for process in "$1" "$2"; do
        if [[ -n $process ]]; then
            kill -TERM "$process" 2>/dev/null
            wait "$process" 2>/dev/null
        fi
    done
    [[ -z $3 ]] || rm -rf "$3"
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
