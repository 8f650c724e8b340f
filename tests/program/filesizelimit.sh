#!/usr/bin/env bash
# The program under a file-size limit that KALVENTO.CFG cannot be written
# within: closing the main window must bring the message that the settings
# were not saved, keep the old file, and end the program normally, not by
# SIGXFSZ. Runs on the X display of DISPLAY (see scripts/xsession.sh) with
# the signal at its default.
#
#   filesizelimit.sh PROGRAM CLOSEWINDOW
set -uo pipefail

source "$(dirname "$0")/session.sh" fsize "$@"

# Waits up to ten seconds for window_of $1 $2, while the program runs.
wait_for_window() {
    local id
    for _ in $(seq 100); do
        id=$(window_of "$@")
        [ -n "$id" ] && echo "$id" && return 0
        kill -0 "$program_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

cd "$scratch" || exit 1
printf '%s\r\n' "$scratch/cost.log" 1 "2:2476/12 - Ort/City Bereich" >KALVENTO.CFG
old=$(cat KALVENTO.CFG)

# No file may grow by a single byte. env sets the signal to its default
# even where this shell was started with it ignored, which a shell cannot
# undo itself.
(
    ulimit -f 0
    LSAN_OPTIONS="suppressions=$suppressions${LSAN_OPTIONS:+:$LSAN_OPTIONS}" exec env --default-signal=XFSZ "$program"
) >"$scratch/program.log" 2>&1 &
program_pid=$!

main=$(wait_for_window Kalvento) || fail "the main window did not come on screen"
"$closewindow" "$main" || fail "could not ask the main window to close"
# The message box carries the main window's title.
if ! box=$(wait_for_window Kalvento "$main"); then
    wait_for_program_end "the program neither showed the message nor ended"
    fail "no message came; the program ended with $program_status" \
        "($(kill -l "$program_status" 2>/dev/null || echo no signal))"
fi
"$closewindow" "$box" || fail "could not close the message"
wait_for_program_end "the program did not end when its message was closed"
[ "$program_status" -eq 0 ] || fail "the program ended with $program_status: $(cat "$scratch/program.log")"
[ "$(cat KALVENTO.CFG)" = "$old" ] || fail "KALVENTO.CFG changed: $(cat -A KALVENTO.CFG)"
[ "$(ls -A)" = "$(printf 'KALVENTO.CFG\nprogram.log')" ] || fail "files were left behind: $(ls -A)"
echo "file-size limit passed under $wm"
