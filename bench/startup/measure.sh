#!/usr/bin/env bash
# Start-up of the calculator against a bare Qt window, side by side in one X server:
#   time to the first visible window, peak resident memory (VmHWM) once it shows, and the
#   instructions executed up to the first frame under callgrind (repeatable on a noisy machine).
# Usage: bench/startup/measure.sh [build-dir] [runs]   (defaults: build/default 15)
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

if [[ -z "${MEASURE_INSIDE_X:-}" ]]; then
    exec env MEASURE_INSIDE_X=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now_ns() { date +%s%N; }

# Starts a binary, waits for its first visible window; prints "milliseconds kilobytes".
one_run() {
    local binary=$1 start pid elapsed hwm
    start=$(now_ns)
    "$binary" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
        if (($(now_ns) - start > 20000000000)); then
            echo "no window from $binary" >&2
            kill "$pid"
            return 1
        fi
    done
    elapsed=$((($(now_ns) - start) / 1000))
    sleep 0.3
    hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$((elapsed / 1000)).$(printf '%03d' $((elapsed % 1000))) $hwm"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Warm the file cache, then alternate the two programs.
one_run "$program" >/dev/null
one_run "$bare" >/dev/null
for ((i = 0; i < runs; i++)); do
    one_run "$program" >>"$work/program"
    one_run "$bare" >>"$work/bare"
done

# Instructions up to the first frame: dump the counters as soon as the window is visible.
instructions() {
    local binary=$1 out=$work/callgrind.$2 pid
    valgrind --tool=callgrind --callgrind-out-file="$out" "$binary" >/dev/null 2>&1 &
    pid=$!
    local start=$(now_ns)
    until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
        sleep 0.05
        (($(now_ns) - start < 120000000000)) || { kill "$pid"; return 1; }
    done
    callgrind_control --dump=first-frame "$pid" >/dev/null 2>&1
    sleep 1
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    # The first dump file holds the counts from the start to the dump.
    awk '/^(summary|totals):/ {print $2; exit}' "$(ls "$out".* | sort | head -1)"
}
program_ir=$(instructions "$program" program)
bare_ir=$(instructions "$bare" bare)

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
