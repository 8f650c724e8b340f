#!/usr/bin/env bash
# The program started where no display can be opened: it must say so in one
# line on standard error, exit with status 1, and write nothing, neither a
# new KALVENTO.CFG nor over the one that is there. Where the display is
# there but Qt fails for another reason, the one line is Qt's own.
#
#   nodisplay.sh PROGRAM
#
# Runs with DISPLAY naming a running X server (scripts/xsession.sh none),
# which the cases without a display take away.
set -uo pipefail

program=$(realpath "$1")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kalvento-nodisplay.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0

# A display number that no server has.
absent=
for number in $(seq 400 999); do
    if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then
        absent=":$number"
        break
    fi
done

if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    echo "FAILED: no X server on DISPLAY (${DISPLAY:-unset}) for the case with a display" >&2
    exit 1
fi
display=$DISPLAY
# The platform unless a case names another.
export QT_QPA_PLATFORM=xcb

# Runs the program in folder $2 with the environment changes in $3...;
# checks status, standard error and standard output.
check() {
    local name=$1 folder=$2 status lines
    shift 2
    mkdir -p "$folder"
    (cd "$folder" && timeout 60 env "$@" "$program" >"$scratch/$name.out" 2>"$scratch/$name.err")
    status=$?
    lines=$(wc -l <"$scratch/$name.err")
    if [ "$status" -ne 1 ]; then
        echo "FAILED ($name): exit status $status, not 1" >&2
        failures=$((failures + 1))
    fi
    if [ "$lines" -ne 1 ] || [ "$(wc -c <"$scratch/$name.err")" -lt 10 ]; then
        echo "FAILED ($name): standard error is not one line:" >&2
        sed 's/^/    /' "$scratch/$name.err" >&2
        failures=$((failures + 1))
    fi
    if [ -s "$scratch/$name.out" ]; then
        echo "FAILED ($name): wrote to standard output: $(cat "$scratch/$name.out")" >&2
        failures=$((failures + 1))
    fi
}

check unset "$scratch/unset" -u DISPLAY -u WAYLAND_DISPLAY
if [ -n "$(ls -A "$scratch/unset")" ]; then
    echo "FAILED (unset): wrote $(ls -A "$scratch/unset")" >&2
    failures=$((failures + 1))
fi

# A configuration that is there stays as it was, and the log named on the
# command line is not touched either.
mkdir -p "$scratch/absent"
printf '%s\r\n' "$scratch/absent/cost.log" 0 "2:2476/12 - Ort/City Bereich" >"$scratch/absent/KALVENTO.CFG"
cp "$scratch/absent/KALVENTO.CFG" "$scratch/before.cfg"
touch -d '2000-01-01' "$scratch/absent/KALVENTO.CFG"
check absent "$scratch/absent" -u WAYLAND_DISPLAY DISPLAY="$absent"
grep -q "$absent" "$scratch/absent.err" || {
    echo "FAILED (absent): the line does not name the display $absent: $(cat "$scratch/absent.err")" >&2
    failures=$((failures + 1))
}
if ! cmp -s "$scratch/before.cfg" "$scratch/absent/KALVENTO.CFG" ||
    [ "$(stat -c %Y "$scratch/absent/KALVENTO.CFG")" != "$(date -d '2000-01-01' +%s)" ] ||
    [ "$(ls -A "$scratch/absent")" != KALVENTO.CFG ]; then
    echo "FAILED (absent): the folder changed: $(ls -lA "$scratch/absent")" >&2
    failures=$((failures + 1))
fi

# The display is there, but the platform Qt is told to load is not: Qt's
# own text, which names it, not a word about the display.
check plugin "$scratch/plugin" -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=kalventonosuchplatform
if ! grep -q kalventonosuchplatform "$scratch/plugin.err" || grep -q Anzeige "$scratch/plugin.err"; then
    echo "FAILED (plugin): the line is not Qt's own: $(cat "$scratch/plugin.err")" >&2
    failures=$((failures + 1))
fi
if [ -n "$(ls -A "$scratch/plugin")" ]; then
    echo "FAILED (plugin): wrote $(ls -A "$scratch/plugin")" >&2
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || exit 1
echo "no-display start passed"
