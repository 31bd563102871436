#!/usr/bin/env bash
# The program in a real X server, ended by a signal (SIGTERM, SIGINT or SIGHUP, as a logout, a
# shutdown or Ctrl+C sends it) while the calculations window is open:
# - with an edit typed into the report, it ends with status 0 and leaves the memo's text in the
#   recovery file under $XDG_STATE_HOME/vectors; the next start asks «Восстановить
#   несохранённый текст отчёта?», Enter restores the text into the calculations window (marked
#   unsaved) and removes the file, and saving it there gives the very bytes the first run's
#   report plus the typed line would have saved;
# - without an edit, it ends with status 0 and leaves nothing, and the next start asks nothing;
# - a damaged recovery file is reported at the start and moved aside whole.
# The edit and the file names are typed with real key presses (xdotool), in Latin letters:
# xdotool types a letter that is not on the X server's keyboard (a Cyrillic one here) by
# remapping a key for a moment, and under load the program may read the map too late and miss
# the letter. The report's own lines carry the Cyrillic text through the recovery file.
# Usage: signal_recovery.sh <vectors binary> <TERM|INT|HUP>
# Needs Xvfb and xauth, xdotool, sha256sum. Works without a display or terminal, as root.
set -u
# shellcheck source-path=SCRIPTDIR source=x_program.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_program.sh"

program=${1:-}
signal=${2:-}
if [[ -z $program || ! $signal =~ ^(TERM|INT|HUP)$ ]]; then
    echo "usage: $0 <vectors binary> <TERM|INT|HUP>" >&2
    exit 2
fi
need_program "$program"
program=$(realpath "$program")
need_tools "${x_tools[@]}" sha256sum
# Under the sanitizers the program's normal end is checked for leaks; the system's libraries'
# own are not the program's.
suppressions=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../support/system_leaks.supp")

# Runs inside the X server.
inside_x() {
    local program=$1 signal=$2 suppressions=$3
    local main="Действия над векторами" report="Вычисления"
    local work state recovery pid guard deadline window found body failures=0 title
    # The boxes are captioned with the program's title: its file name up to the first ".".
    title=$(basename "$program")
    title=${title%%.*}
    work=$(mktemp -d)
    trap 'rm -rf "$work"' RETURN
    state=$work/state
    recovery=$state/vectors/unsaved-report
    # The save dialog opens in the current folder.
    cd "$work" || return 1

    # The names of the program's visible windows, one a line, as "<id> <name>".
    windows() {
        local id
        for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            echo "$id $(xdotool getwindowname "$id" 2>/dev/null)"
        done
    }
    # Waits for a visible window named exactly $1 and sets found to its id.
    wait_named() {
        local name=$1
        found=
        while :; do
            found=$(windows | awk -v name="$name" '{ id = $1; sub(/^[^ ]+ /, ""); if ($0 == name) { print id; exit } }')
            [[ -n $found ]] && return 0
            if ((SECONDS > deadline)); then
                echo "FAIL: no window \"$name\" within 30 s; windows: $(windows | tr '\n' ';')" >&2
                return 1
            fi
            sleep 0.1
        done
    }
    # Fails unless the window found is a box of the program, captioned with its title.
    is_box() {
        local name
        name=$(xdotool getwindowname "$found" 2>/dev/null)
        [[ $name == "$title" ]] || fail "$1: the window shown is \"$name\", not a box captioned \"$title\""
    }
    # Waits for a visible window of none of the names given and sets found to its id.
    wait_other() {
        found=
        while :; do
            found=$(windows | awk -v names="$(printf '%s\n' "$@")" '
                BEGIN { n = split(names, known, "\n") }
                { id = $1; sub(/^[^ ]+ /, ""); for (i = 1; i <= n; i++) if ($0 == known[i]) next; print id; exit }')
            [[ -n $found ]] && return 0
            if ((SECONDS > deadline)); then
                echo "FAIL: no new window within 30 s; windows: $(windows | tr '\n' ';')" >&2
                return 1
            fi
            sleep 0.1
        done
    }
    # Keys go to the window given first.
    keys_to() {
        local target=$1
        shift
        xdotool windowfocus --sync "$target" 2>/dev/null
        xdotool "$@"
    }
    # A run of the program in the work folder, its windows awaited.
    start() {
        rm -f "$work/pid"
        start_program "$work" "$program" XDG_STATE_HOME="$state" \
            LSAN_OPTIONS="suppressions=$suppressions" || return 1
        wait_named "$main" || return 1
    }
    # Presses "Показать вычисления" on the plane page (the page shown first) and waits for the
    # calculations window; sets window to it.
    show_report() {
        local main_window
        main_window=$(windows | awk -v name="$main" '{ id = $1; sub(/^[^ ]+ /, ""); if ($0 == name) print id }')
        xdotool mousemove --window "$main_window" 674 474 click 1
        wait_named "$report" || return 1
        window=$found
    }
    # Presses "Сохранить" in the calculations window and saves as $1 through the dialog.
    save_as() {
        local name=$1
        xdotool mousemove --window "$window" 309 212 click 1
        wait_other "$main" "$report" "$report*" || return 1
        keys_to "$found" type "$name"
        xdotool key Return
        for ((i = 0; i < 100; i++)); do
            [[ -s $work/$name.doc ]] && return 0
            sleep 0.1
        done
        echo "FAIL: the save as $name.doc left no file; the folder holds: $(ls "$work" | tr '\n' ' ')" >&2
        return 1
    }
    # Sends the signal and checks the status: 0, the program's output shown otherwise.
    end_by_signal() {
        local status
        kill -s "$signal" "$pid"
        wait "$guard"
        status=$?
        if ((status != 0)); then
            fail "SIG$signal: the program ended with status $status, expected 0; its output: $(cat "$work/output")"
        fi
    }

    # With an edit: first the report as shown, saved, then a line typed into it.
    start || return 1
    show_report || return 1
    save_as before || return 1
    xdotool mousemove --window "$window" 100 100 click 1
    keys_to "$window" key ctrl+End Return
    xdotool type "note 1"
    wait_named "$report*" || return 1
    end_by_signal
    if [[ ! -f $recovery ]]; then
        fail "SIG$signal with an edit left no recovery file in $state/vectors"
        return 1
    fi
    # The recovery file, read as its header says: the length and digest of the text after it.
    body=$(tail -n +2 "$recovery" | sha256sum | cut -d' ' -f1)
    local header expected_header
    header=$(head -n 1 "$recovery")
    expected_header="vectors-unsaved-report 1 $(tail -n +2 "$recovery" | wc -c) $body"
    [[ $header == "$expected_header" ]] || fail "recovery file header \"$header\", expected \"$expected_header\""
    # The text: the saved report's lines with the typed line, "\n" between lines.
    if ! cmp -s <(tail -n +2 "$recovery") <(sed 's/\r$//' before.doc; printf 'note 1'); then
        fail "the recovery file does not hold the report and the typed line: $(cat "$recovery")"
    fi

    # The next start offers it; Enter restores it into the calculations window, unsaved.
    start || return 1
    wait_other "$main" || return 1
    is_box "the question at the next start"
    keys_to "$found" key Return
    wait_named "$report*" || return 1
    window=$found
    [[ -e $recovery ]] && fail "the recovery file is still there once the text was restored"
    save_as after || return 1
    wait_named "$report" || return 1
    if ! cmp -s after.doc <(cat before.doc; printf 'note 1\r\n'); then
        fail "the restored text saves as $(od -c after.doc | head -5), not as the first run's report and line"
    fi
    # Saved, nothing is left to keep.
    end_by_signal
    [[ -e $recovery ]] && fail "SIG$signal after the save left a recovery file"

    # Without an edit: the report shown, the signal, nothing kept, nothing asked at the next start.
    start || return 1
    show_report || return 1
    end_by_signal
    if [[ -n $(ls -A "$state/vectors" 2>/dev/null) ]]; then
        fail "SIG$signal without an edit left $(ls -A "$state/vectors")"
    fi
    start || return 1
    sleep 1
    [[ $(windows | wc -l) == 1 ]] || fail "a start with nothing to restore shows $(windows | tr '\n' ';')"
    end_by_signal

    # A damaged recovery file: a message, then the file moved aside whole.
    mkdir -p "$state/vectors"
    printf 'vectors-unsaved-report 1 99 0\nnot what it says' >"$recovery"
    cp "$recovery" "$work/damaged"
    start || return 1
    wait_other "$main" || return 1
    is_box "the message about the damaged file"
    keys_to "$found" key Return
    for ((i = 0; i < 50; i++)); do
        [[ $(windows | wc -l) == 1 ]] && break
        sleep 0.1
    done
    end_by_signal
    local aside
    aside=$(ls "$state/vectors")
    if [[ ! $aside =~ ^unsaved-report\.damaged-[0-9]{8}-[0-9]{6}$ ]]; then
        fail "the damaged file was not moved aside: $state/vectors holds \"$aside\""
    elif ! cmp -s "$state/vectors/$aside" "$work/damaged"; then
        fail "the damaged file moved aside is not as it was"
    fi

    if ((failures == 0)); then
        echo "PASS: SIG$signal ends the program with status 0, an edit kept and restored byte for byte, none without one; a damaged file moved aside"
    fi
    return "$failures"
}

in_x inside_x "$program" "$signal" "$suppressions"
status=$?
if ((status != 0)); then
    echo "FAIL: signal recovery smoke test, SIG$signal (status $status)" >&2
fi
exit "$status"
