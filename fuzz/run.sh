#!/usr/bin/env bash
# Builds the fuzz targets with clang, then either replays the seed corpus
# through every target ("run.sh replay") or fuzzes every target for a number
# of seconds ("run.sh fuzz 30"). Fails on the first crash.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-replay}
build=${KALVENTO_FUZZ_BUILD:-build-fuzz}
# The targets work in a directory of their own, so every path is absolute.
case $build in /*) ;; *) build=$PWD/$build ;; esac

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKALVENTO_FUZZ=ON -DKALVENTO_GUI=OFF >/dev/null
ninja -C "$build" >/dev/null

for source in fuzz/fuzz_*.cpp; do
    target=$(basename "$source" .cpp)
    corpus=$PWD/fuzz/corpus/$target
    case $mode in
    replay)
        echo "== $target: replaying $(ls "$corpus" | wc -l) inputs"
        "$build/fuzz/$target" "$corpus"/* 2>"$build/$target.log" || { cat "$build/$target.log"; exit 1; }
        ;;
    fuzz)
        seconds=${2:?seconds to fuzz each target}
        # New inputs go to the build directory; the seeds stay as they are.
        work=$build/corpus/$target
        mkdir -p "$work"
        echo "== $target: fuzzing for $seconds s"
        "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix="$build/$target-" "$work" "$corpus" 2>"$build/$target.log" ||
            { tail -50 "$build/$target.log"; exit 1; }
        grep -E '^(#[0-9]+ *DONE|Done)' "$build/$target.log" | tail -1 || true
        ;;
    *)
        echo "usage: $0 replay | fuzz SECONDS" >&2
        exit 2
        ;;
    esac
done
