#!/usr/bin/env bash
# Runs one command on an X display of its own: Xvfb on a free display
# number, with a window manager, so that windows are reparented, placed and
# focused as on a desktop. Both servers are ended by their process ids when
# the command ends, fails or runs out of time.
#
#   scripts/xsession.sh WM COMMAND [ARG...]
#
# WM is twm, icewm, openbox or none. The command runs with DISPLAY and
# QT_QPA_PLATFORM=xcb set, HOME in a scratch folder (no user settings of the
# window manager), and at most KALVENTO_XSESSION_SECONDS (default 240).
# The exit status is the command's; 124 when it ran out of time, 125 when
# the display or the window manager did not come up.
set -uo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 twm|icewm|openbox|none COMMAND [ARG...]" >&2
    exit 2
fi
wm=$1
shift
limit=${KALVENTO_XSESSION_SECONDS:-240}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kalvento-x.XXXXXX")
xvfb_pid=
wm_pid=

stop() {
    local pid
    # The display first: the window manager ends with it.
    for pid in $xvfb_pid $wm_pid; do
        kill "$pid" 2>/dev/null || continue
        # A bounded wait, then no more asking.
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap stop EXIT
trap 'exit 130' INT TERM HUP

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# A free display: the first number without a lock file whose server starts;
# another session may take the same number at the same moment, so a server
# that fails to start is followed by the next number.
export XAUTHORITY=$scratch/Xauthority
display=
for number in $(seq 80 180); do
    [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
    : >"$XAUTHORITY"
    xauth -q -f "$XAUTHORITY" add ":$number" . "$(mcookie)"
    # -noreset: the server would reset when its first client (xdpyinfo)
    # leaves, and refuse the window manager that connects meanwhile.
    Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -noreset -auth "$XAUTHORITY" >"$scratch/xvfb.log" 2>&1 &
    xvfb_pid=$!
    # The answer must come from this server, not from one that took the
    # number first.
    if wait_for 100 xdpyinfo -display ":$number" && kill -0 "$xvfb_pid" 2>/dev/null; then
        display=":$number"
        break
    fi
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
done
if [ -z "$display" ]; then
    echo "xsession: no X display came up" >&2
    exit 125
fi
export DISPLAY=$display

export HOME=$scratch/home
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
case $wm in
    none) ;;
    twm | icewm | openbox)
        args=()
        if [ "$wm" = twm ]; then
            # twm's own settings, but windows that name no place of their
            # own are placed at random, not by hand: a window mapped and
            # destroyed at once (as tests do) would otherwise leave twm
            # waiting, with the server grabbed, for a click that never comes.
            { echo RandomPlacement; cat /etc/X11/twm/system.twmrc 2>/dev/null; } >"$scratch/twmrc"
            args=(-f "$scratch/twmrc")
        fi
        "$wm" "${args[@]}" >"$scratch/wm.log" 2>&1 &
        wm_pid=$!
        # twm takes the screen without the desktop hints; the others
        # announce themselves on the root window.
        if [ "$wm" = twm ]; then
            ready() { xprop -root _MIT_PRIORITY_COLORS | grep -q '='; }
        else
            ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
        fi
        if ! wait_for 100 ready || ! kill -0 "$wm_pid" 2>/dev/null; then
            echo "xsession: $wm did not come up" >&2
            cat "$scratch/wm.log" >&2
            exit 125
        fi
        ;;
    *)
        echo "xsession: unknown window manager $wm" >&2
        exit 2
        ;;
esac

export QT_QPA_PLATFORM=xcb
export KALVENTO_WM=$wm
timeout --kill-after=5 "$limit" "$@"
