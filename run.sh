#!/usr/bin/env bash
# Builds Kalvento and starts it in run/, a working copy of samples/, so that
# the bundled files never change. Arguments pass on to the program, for
# instance -cother.log. Remove run/ to start again from the samples.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh

build=${KALVENTO_BUILD:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build" kalvento
program="$(cd "$build" && pwd)/ui/kalvento"

# Files of an earlier run stay: the node lines added and the setup chosen.
mkdir -p run
for file in samples/*; do
    [ -e "run/${file##*/}" ] || cp "$file" run/
done
cd run
exec "$program" "$@"
