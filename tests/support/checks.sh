# shellcheck shell=bash
# What the shell tests share, sourced by them: a failed check reported and counted, and the
# checks of a test's program and tools before it starts.

failures=0

# Reports a failed check and counts it in failures; the test goes on to its next check.
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Ends the test with status 1 unless the path names an executable program.
need_program() {
    if [[ ! -x $1 ]]; then
        echo "FAIL: not an executable program: $1" >&2
        exit 1
    fi
}

# Ends the test with status 1 unless every tool named is on the PATH.
need_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "FAIL: $tool is missing" >&2
            exit 1
        fi
    done
}
