#!/usr/bin/env bash
# The program's command line, with no display at all: --help and --version answer on standard
# output and end with status 0 before any window could be made; an unknown option gets the
# parser's error on standard error and a non-zero status; Qt's own options stay accepted.
# Usage: command_line.sh <path of the vectors binary> <expected version>
set -u
# shellcheck source-path=SCRIPTDIR source=../support/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

program=${1:-}
version=${2:-}
if [[ -z $program || -z $version ]]; then
    echo "usage: $0 <vectors binary> <version>" >&2
    exit 2
fi
need_program "$program"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs the program with its arguments and no display; sets status, out and err. A program that
# tried to open a window here would fail to reach a display, or hang until the timeout.
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE QT_QPA_PLATFORM= LANG=C.UTF-8 \
        LC_ALL= LANGUAGE= timeout "${limit:-20}" "$program" "$@" >"$work/out" 2>"$work/err" \
        </dev/null
    status=$?
    out=$(<"$work/out")
    err=$(<"$work/err")
}

for option in --help -h; do
    run "$option"
    ((status == 0)) || fail "$option: status $status, error output: $err"
    [[ -z $err ]] || fail "$option: error output: $err"
    for expected in "--help" "--version" "Действия над векторами"; do
        [[ $out == *"$expected"* ]] || fail "$option: the help does not mention $expected: $out"
    done
done
help=$out

for option in --version -v; do
    run "$option"
    ((status == 0)) || fail "$option: status $status, error output: $err"
    [[ -z $err ]] || fail "$option: error output: $err"
    [[ $out == "vectors $version" ]] || fail "$option: printed \"$out\", expected \"vectors $version\""
done

# Qt's own options belong to the windows' application object and are not unknown.
run -style fusion -reverse --help
((status == 0)) || fail "Qt's options with --help: status $status, error output: $err"
[[ $out == "$help" ]] || fail "Qt's options with --help: another help text: $out"

for option in --bogus -x --help-all; do
    run "$option"
    name=${option#-}
    name=${name#-}
    ((status != 0)) || fail "$option: status 0"
    [[ -z $out ]] || fail "$option: standard output: $out"
    [[ $err == *"$name"* && $err != *$'\n'* ]] || fail "$option: not the parser's one-line error: $err"
done

# A value for Qt's option is taken as the option's, not as a second option.
run -platform offscreen --version
((status == 0)) || fail "-platform offscreen --version: status $status, error output: $err"
# Qt's option alone reaches the application object: the program runs (on the offscreen
# platform, since there is no display) until the timeout ends it.
limit=3 run -platform offscreen
((status == 124)) || fail "-platform offscreen: status $status, error output: $err"

if ((failures > 0)); then
    echo "FAIL: $failures check(s) of the command line" >&2
    exit 1
fi
echo "PASS: --help, --version, unknown options and Qt's options, without a display"
