# What the scripts that drive the built program share; sourced by them as
#
#   source session.sh NAME PROGRAM CLOSEWINDOW
#
# with NAME for their scratch folder. Sets program, closewindow, wm and
# scratch; program_pid is for the script to set once it starts the program,
# which is killed when the script ends with it still running.

program=$(realpath "$2")
closewindow=$(realpath "$3")
wm=${KALVENTO_WM:-unknown}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kalvento-$1.XXXXXX")
program_pid=
suppressions=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../lsan.supp")

# Becomes the program, with the arguments given: for a background subshell,
# whose process id is then the program's, so that a signal sent to it
# reaches the program. Built with the sanitizers, a leak ends the program
# with a failure; the caches that fontconfig and D-Bus keep until exit are
# no leaks of its own.
exec_program() {
    LSAN_OPTIONS="suppressions=$suppressions${LSAN_OPTIONS:+:$LSAN_OPTIONS}" exec "$program" "$@"
}

finish() {
    if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
        kill -KILL "$program_pid" 2>/dev/null
        wait "$program_pid" 2>/dev/null
    fi
    rm -rf "$scratch"
}
trap finish EXIT

fail() {
    echo "FAILED under $wm: $*" >&2
    echo "windows on the display:" >&2
    xwininfo -root -tree 2>/dev/null | grep -E '"[^"]+"' | grep -v 'has no name' | sed 's/^/    /' >&2
    exit 1
}

# The kalvento window titled $1, other than $2, that the X server maps as
# viewable, or nothing.
window_of() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        [ "$id" != "${2:-}" ] || continue
        if xprop -id "$id" WM_CLASS 2>/dev/null | grep -q '"kalvento"'; then
            echo "$id"
            return
        fi
    done
}

# Waits up to ten seconds for the program to end, failing with $1 when it
# does not; then the program's exit status is in program_status.
wait_for_program_end() {
    for _ in $(seq 100); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && fail "$1"
    wait "$program_pid"
    program_status=$?
    program_pid=
}
