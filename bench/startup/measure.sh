#!/usr/bin/env bash
# Start-up of the calculator against a bare Qt window, side by side in one X server: the time
# to the map and to the first drawn frame of the main window (its first X DAMAGE event, seen by
# first_frame), the peak resident memory (VmHWM) 0.3 s after that frame, and the instructions
# executed up to that frame under callgrind (repeatable on a noisy machine).
# The floor beside them: the bare window with one Cyrillic label (label_window).
# Usage: bench/startup/measure.sh [build-dir] [runs] [earlier-build-dir]
#   defaults: build/default 15; runs >= 15. With an earlier build (another checkout's build
#   folder, say before a change), its vectors runs in the same rounds as a further program and
#   gets a column of its own, so that before and after meet the same machine load. The watcher
#   and the two reference windows come from build-dir's bench folder, or from build/default's
#   when build-dir has none (the package preset builds no benchmarks).
# Needs Xvfb, xauth and valgrind.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source-path=SCRIPTDIR source=../../tests/smoke/x_program.sh
source tests/smoke/x_program.sh

build=${1:-build/default}
runs=${2:-15}
earlier_build=${3:-}
tools=$build
[[ -x "$tools/bench/first_frame" ]] || tools=build/default
watcher=$tools/bench/first_frame
names=(vectors bare label)
binaries=("$build/ui/vectors" "$tools/bench/bare_window" "$tools/bench/label_window")
if [[ -n "$earlier_build" ]]; then
    names+=(earlier)
    binaries+=("$earlier_build/ui/vectors")
fi
for tool in Xvfb xauth timeout valgrind callgrind_control; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
for binary in "${binaries[@]}" "$watcher"; do
    [[ -x "$binary" ]] || {
        echo "not built: $binary (cmake --build --preset default --target vectors bare_window label_window first_frame)" >&2
        exit 1
    }
done
if ! [[ "$runs" =~ ^[0-9]+$ ]] || ((runs < 15)); then
    echo "runs: at least 15 each" >&2
    exit 1
fi

# The rounds run in one X server of their own (in_x's, started with -noreset, so that a program
# starting as the one before it ends still connects), under the caller's locale.
if [[ -z "${MEASURE_INSIDE_X:-}" ]]; then
    x_limit=0 in_x env MEASURE_INSIDE_X=1 LANG="${LANG:-}" LC_ALL="${LC_ALL:-}" \
        LANGUAGE="${LANGUAGE:-}" "$0" "$build" "$runs" "$earlier_build"
    exit
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One start of a binary under the watcher, which prints "map-ms frame-ms peak-KiB"; a failure
# says why (the watcher's reason and the program's output) and is tried once more, so that a
# single failure is reported but does not end the measure.
one_run() {
    "$watcher" "$@" 2>"$work/output" || {
        echo "failed: $*" >&2
        head -c 2000 "$work/output" >&2
        return 1
    }
}
run_retried() {
    one_run "$@" || { echo "retrying once" >&2; one_run "$@"; }
}

# The figures are written with "." whatever the caller's locale; the programs keep that locale.
median() { LC_ALL=C sort -n | LC_ALL=C awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Warm the file cache, then take the programs in turn, round after round.
for binary in "${binaries[@]}"; do
    run_retried "$binary" >/dev/null
done
for ((i = 0; i < runs; i++)); do
    for k in "${!binaries[@]}"; do
        run_retried "${binaries[k]}" >>"$work/${names[k]}"
    done
done

# Instructions up to the first drawn frame: the watcher has callgrind dump its counters as soon
# as the frame's damage arrives, one file per thread (out.1-01 is the main thread's). Printed:
# the main thread's count (what the window waits for) and the sum over all threads (the work).
# Three rounds, the medians taken (the dump comes a little after the frame).
count() { awk '/^(summary|totals):/ {print $2; exit}' "$1"; }
instructions() {
    local binary=$1 out=$work/callgrind.$2 main all dump
    rm -f "$out" "$out".* "$out"-*
    "$watcher" --timeout 120 --hold 1 --callgrind-dump \
        valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file="$out" "$binary" \
        >/dev/null 2>"$work/output" || {
        echo "failed under callgrind: $binary" >&2
        head -c 2000 "$work/output" >&2
        return 1
    }
    [[ -f "$out.1-01" ]] || { echo "no counts from $binary at its first frame" >&2; return 1; }
    main=$(count "$out.1-01")
    all=0
    for dump in "$out".1-*; do
        all=$((all + $(count "$dump")))
    done
    [[ -n "$main" ]] || { echo "no counts from $binary at its first frame" >&2; return 1; }
    echo "$main $all"
}
instructions_retried() {
    instructions "$@" || { echo "retrying under callgrind once" >&2; instructions "$@"; }
}
for ((i = 0; i < 3; i++)); do
    for k in "${!binaries[@]}"; do
        instructions_retried "${binaries[k]}" "${names[k]}" >>"$work/${names[k]}.ir"
    done
done

# One line a figure: each program's median, and its ratio to the bare window's.
column() { awk -v c="$2" '{print $c}' "$1" | median; }
line() {
    local title=$1 file=$2 field=$3 k value base
    base=$(column "$work/bare$file" "$field")
    LC_ALL=C printf '%-36s' "$title"
    for k in "${!names[@]}"; do
        value=$(column "$work/${names[k]}$file" "$field")
        if [[ ${names[k]} == bare ]]; then
            LC_ALL=C printf '  bare %10s' "$value"
        else
            LC_ALL=C printf '  %s %10s (%.3f)' "${names[k]}" "$value" \
                "$(echo "$value $base" | LC_ALL=C awk '{print $1 / $2}')"
        fi
    done
    echo
}
echo "runs: $runs each, in turn; LANG=${LANG:-}; (ratio to the bare window)"
line "time to map (ms, median)" "" 1
line "time to first frame (ms, median)" "" 2
line "peak resident memory (KiB, median)" "" 3
line "instructions to frame, main thread" ".ir" 1
line "instructions to frame, all threads" ".ir" 2
