#!/usr/bin/env bash
# The whole program as a user meets it, on the X display of DISPLAY (see
# scripts/xsession.sh): in a scratch folder with a configuration and a cost
# log that names two unknown nodes today, open "About" and "Setup" with the
# mouse, press "Berechnen", answer both questions, close the result and the
# main window. Each window must come on screen (viewable, with the input
# focus, as the X server says) and KALVENTO.CFG must be written at the end.
# Every wait is bounded; on failure the program is killed.
#
#   endtoend.sh PROGRAM CLOSEWINDOW
#
# KALVENTO_SCREENSHOTS=DIR keeps a picture of the screen at every window.
set -uo pipefail

source "$(dirname "$0")/session.sh" e2e "$@"
shots=${KALVENTO_SCREENSHOTS:-}

# Waits until a window titled $1, other than $2, is viewable and has the
# input focus; prints its id.
# twm gives the focus to the window under the pointer, and may take it
# back from a window that asked for it (the focus is then the pointer's,
# and xdotool names no focus window): a twm user moves the pointer into the
# window, and so does this test, once, before it asks again.
wait_on_screen() {
    local title=$1 not=${2:-} id focus pointed=
    for tick in $(seq 100); do
        id=$(window_of "$title" "$not")
        if [ -n "$id" ]; then
            focus=$(xdotool getwindowfocus 2>/dev/null)
            if [ "$focus" = "$id" ]; then
                echo "$id"
                return 0
            fi
            if [ -z "$focus" ] && [ -z "$pointed" ] && [ "$tick" -gt 30 ]; then
                pointed=yes
                xdotool mousemove --sync --window "$id" 10 10
            fi
        fi
        sleep 0.1
    done
    if [ -n "$id" ]; then
        fail "\"$title\" is viewable but has not got the input focus (focus: $(xdotool getwindowfocus 2>/dev/null))"
    fi
    fail "\"$title\" did not come on screen"
}

# Waits until window $1 has the input focus again, without moving the
# pointer; $2 says which window it is.
has_focus_again() {
    for _ in $(seq 100); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "$2 has not got the input focus back (focus: $(xdotool getwindowfocus 2>/dev/null || echo none))"
}

# Waits until window $1 is no longer viewable.
wait_gone() {
    for _ in $(seq 100); do
        xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
        sleep 0.1
    done
    fail "window $1 stayed on screen"
}

shot() {
    [ -n "$shots" ] || return 0
    mkdir -p "$shots"
    import -window root "$shots/$wm-$1.png" 2>/dev/null || true
}

# Clicks the middle of a control of window $1 given by its template: the
# template's width and height ($2, $3) and the control's x, y, cx, cy in
# dialog units ($4..$7), y counted up from the lower edge.
click_control() {
    local id=$1 geometry x y width height
    geometry=$(xwininfo -id "$id") || fail "window $id is gone"
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
    width=$(awk '/Width:/ {print $2}' <<<"$geometry")
    height=$(awk '/Height:/ {print $2}' <<<"$geometry")
    read -r px py < <(awk -v x="$x" -v y="$y" -v w="$width" -v h="$height" -v cx="$2" -v cy="$3" \
        -v bx="$4" -v by="$5" -v bw="$6" -v bh="$7" \
        'BEGIN { printf "%d %d\n", x + (bx + bw / 2) * w / cx, y + h - (by + bh / 2) * h / cy }')
    xdotool mousemove --sync "$px" "$py" click 1
}

# The folder: a configuration in the event-log layout, naming the log, and a
# log whose two calls today go to nodes that the table does not know.
cd "$scratch" || exit 1
today=$(LC_ALL=C date +'%d %b')
printf '%s\r\n' "$scratch/cost.log" 0 "2:2476/12 - Ort/City Bereich" >KALVENTO.CFG
printf '%s\n' \
    "$today 09:00 BINK Stat Sent total: (12K)" \
    "$today 09:00 BINK Stat Rcvd total: (512)" \
    "$today 09:02 BINK 120 sec to System: 2:9999/1" \
    "$today 10:00 BINK 60 sec to System: 2:9999/2" >cost.log
# The report of this month's run (the start month's English name, cut to
# eight letters), there from an earlier run.
report="$scratch/$(LC_ALL=C date +%B | cut -c1-8).cst"
echo 'old report' >"$report"
touch -d '2000-01-01' KALVENTO.CFG
before=$(stat -c %Y KALVENTO.CFG)

# Starts the program in the background with the arguments given.
start_program() {
    exec_program "$@" >"$scratch/program.log" 2>&1 &
    program_pid=$!
}

# Waits until the program has ended ($1 says after what) with status 0.
wait_program_end() {
    wait_for_program_end "the program did not end $1"
    [ "$program_status" -eq 0 ] || fail "$1 the program ended with $program_status: $(cat "$scratch/program.log")"
}

start_program

main=$(wait_on_screen Kalvento) || exit 1
shot 1-main

# Opens a dialog with a button of the main window ($3: x y cx cy), takes
# its picture ($2) and closes it with its "Ok" ($4: the dialog's template
# width and height, then the button's x y cx cy); the main window must
# have the focus again.
open_and_close() {
    local title=$1 picture=$2 dialog
    read -r -a opener <<<"$3"
    read -r -a ok <<<"$4"
    click_control "$main" 136 129 "${opener[@]}"
    dialog=$(wait_on_screen "$title") || exit 1
    shot "$picture"
    click_control "$dialog" "${ok[@]}"
    wait_gone "$dialog"
    wait_on_screen Kalvento >/dev/null
}

open_and_close About 2-about "71 26 56 14" "128 119 44 10 40 14"
open_and_close 'Setup...' 3-setup "8 26 56 14" "160 160 6 4 40 14"

click_control "$main" 136 129 8 8 119 14  # Berechnen
first=$(wait_on_screen 'Unbekannter Node') || exit 1
shot 4-question
click_control "$first" 142 74 49 7 40 14  # Add
wait_gone "$first"
second=$(wait_on_screen 'Unbekannter Node' "$first") || exit 1
click_control "$second" 142 74 6 7 40 14  # Ok
wait_gone "$second"
result=$(wait_on_screen 'Telefon Kosten') || exit 1
shot 5-result

# "Speichern" over a report that is there already: the Save-As dialog asks
# whether to replace it. Answered with Esc and with Return (both "Nein"),
# the dialog must have the input focus again at once, with the pointer
# left where it is (twm gives it back to no window by itself); "Ja" then
# writes the report.
click_control "$result" 162 106 102 9 50 14  # Speichern
saveas=$(wait_on_screen 'Speichern unter') || exit 1
shot 6-saveas
for answer in Escape Return; do
    xdotool key Return
    question=$(wait_on_screen 'Speichern unter' "$saveas") || exit 1
    xdotool key "$answer"
    wait_gone "$question"
    has_focus_again "$saveas" "the Save-As dialog, after its question was answered with $answer"
done
xdotool key Return
question=$(wait_on_screen 'Speichern unter' "$saveas") || exit 1
xdotool key alt+j
wait_gone "$question"
wait_gone "$saveas"
wait_on_screen 'Telefon Kosten' >/dev/null
grep -q '^Costfile auswertung' "$report" || fail "the report was not written over the old one: $(head -c 200 "$report")"
click_control "$result" 162 106 14 9 39 14  # Ok
wait_gone "$result"
main=$(wait_on_screen Kalvento) || exit 1

"$closewindow" "$main" || fail "could not ask the main window to close"
wait_program_end "when its main window was closed"

[ "$(stat -c %Y KALVENTO.CFG)" != "$before" ] || fail "KALVENTO.CFG was not written"
grep -q '^2:9999/1 - Ort/City Bereich' KALVENTO.CFG || fail "KALVENTO.CFG lacks the node added by the question: $(cat -A KALVENTO.CFG)"
if grep -q '^2:9999/2' KALVENTO.CFG; then
    fail "KALVENTO.CFG names the node answered with Ok only"
fi

# A session that ends while a dialog runs: SIGTERM ends the program as the
# main window's close does, and KALVENTO.CFG is written with the name given
# with -c. (SIGINT would not do here: a script's background job starts with
# it ignored, and the program leaves it so.)
printf '%s\r\n' old.log 0 >KALVENTO.CFG
start_program "-c$scratch/signalled.log"
main=$(wait_on_screen Kalvento)
click_control "$main" 136 129 8 26 56 14  # Setup
wait_on_screen 'Setup...' >/dev/null
kill -TERM "$program_pid"
wait_program_end "on SIGTERM while its setup dialog ran"
[ "$(head -n 1 KALVENTO.CFG)" = "$scratch/signalled.log"$'\r' ] ||
    fail "after SIGTERM KALVENTO.CFG lacks the name given with -c: $(cat -A KALVENTO.CFG)"
echo "end-to-end run passed under $wm"
