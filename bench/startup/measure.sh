#!/usr/bin/env bash
# Start-up of the calculator against a bare Qt window, side by side in one X server:
#   time to the first visible window, peak resident memory (VmHWM) once it shows, and the
#   instructions executed up to the first frame under callgrind (repeatable on a noisy machine).
# Usage: bench/startup/measure.sh [build-dir] [runs]   (defaults: build/default 15; runs >= 15)
# Needs xvfb-run, xdotool and valgrind.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build/default}
runs=${2:-15}
program=$build/ui/vectors
bare=$build/bench/bare_window
for tool in xvfb-run xdotool valgrind callgrind_control; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
for binary in "$program" "$bare"; do
    [[ -x "$binary" ]] || { echo "not built: $binary (cmake --build --preset default)" >&2; exit 1; }
done
if ! [[ "$runs" =~ ^[0-9]+$ ]] || ((runs < 15)); then
    echo "runs: at least 15 each" >&2
    exit 1
fi

# -noreset: by default the X server resets whenever its last client disconnects, and a program
# started during that reset cannot connect (Qt then aborts: "could not load the Qt platform
# plugin xcb"). Between two runs the killed program is often the last client.
if [[ -z "${MEASURE_INSIDE_X:-}" ]]; then
    exec env MEASURE_INSIDE_X=1 xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$build" "$runs"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now_ns() { date +%s%N; }

# Ends a started program and reaps it, whether or not it is still running.
stop() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# Starts a binary, waits for its first visible window; prints "milliseconds kilobytes".
# Fails, saying why, when the program ends or shows nothing within 20 s.
one_run() {
    local binary=$1 start pid elapsed hwm status
    start=$(now_ns)
    "$binary" >"$work/output" 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
        if ! kill -0 "$pid" 2>/dev/null; then
            status=0
            wait "$pid" || status=$?
            echo "$binary ended with status $status before showing a window:" >&2
            head -c 2000 "$work/output" >&2
            return 1
        fi
        if (($(now_ns) - start > 20000000000)); then
            echo "no window from $binary within 20 s" >&2
            stop "$pid"
            return 1
        fi
    done
    elapsed=$((($(now_ns) - start) / 1000))
    sleep 0.3
    hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    stop "$pid"
    [[ -n "$hwm" ]] || { echo "$binary ended before its memory was read" >&2; return 1; }
    echo "$((elapsed / 1000)).$(printf '%03d' $((elapsed % 1000))) $hwm"
}

# One run, and one more if it fails: a single failure is reported but does not end the measure.
run_retried() {
    one_run "$1" || { echo "retrying $1 once" >&2; one_run "$1"; }
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Warm the file cache, then alternate the two programs.
run_retried "$program" >/dev/null
run_retried "$bare" >/dev/null
for ((i = 0; i < runs; i++)); do
    run_retried "$program" >>"$work/program"
    run_retried "$bare" >>"$work/bare"
done

# Instructions up to the first frame: dump the counters as soon as the window is visible.
instructions() {
    local binary=$1 out=$work/callgrind.$2 pid start
    rm -f "$out".*
    valgrind --tool=callgrind --callgrind-out-file="$out" "$binary" >/dev/null 2>&1 &
    pid=$!
    start=$(now_ns)
    until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
        sleep 0.05
        kill -0 "$pid" 2>/dev/null || { echo "$binary ended under callgrind" >&2; return 1; }
        (($(now_ns) - start < 120000000000)) || { stop "$pid"; return 1; }
    done
    callgrind_control --dump=first-frame "$pid" >/dev/null 2>&1
    sleep 1
    stop "$pid"
    # The first dump file holds the counts from the start to the dump.
    local dump count
    dump=$(find "$work" -name "callgrind.$2.*" | sort | head -1)
    count=$([[ -n "$dump" ]] && awk '/^(summary|totals):/ {print $2; exit}' "$dump")
    [[ -n "$count" ]] || { echo "no counts from $binary at its first frame" >&2; return 1; }
    echo "$count"
}
instructions_retried() {
    instructions "$@" || { echo "retrying $1 under callgrind once" >&2; instructions "$@"; }
}
program_ir=$(instructions_retried "$program" program)
bare_ir=$(instructions_retried "$bare" bare)

report() {
    local name=$1 column=$2 unit=$3 p b
    p=$(awk -v c="$column" '{print $c}' "$work/program" | median)
    b=$(awk -v c="$column" '{print $c}' "$work/bare" | median)
    printf '%-28s vectors %10s  bare %10s  ratio %.3f\n' "$name ($unit, median)" "$p" "$b" "$(echo "$p $b" | awk '{print $1 / $2}')"
}
echo "runs: $runs each, alternating"
report "time to first window" 1 ms
report "peak resident memory" 2 KiB
printf '%-28s vectors %10s  bare %10s  ratio %.3f\n' "instructions to first frame" "$program_ir" "$bare_ir" "$(echo "$program_ir $bare_ir" | awk '{print $1 / $2}')"
