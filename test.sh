#!/usr/bin/env bash
# Builds Kalvento and runs every test: a normal build, an ASan + UBSan build,
# and the fuzz corpus replayed through each fuzz target.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh

jobs=$(nproc)
status=0

run_suite() {
    local dir=$1
    echo "== tests in $dir"
    ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$jobs" >"$dir/ctest.log" 2>&1 || true
    # Every failure with its output, and CTest's summary; passing tests stay quiet.
    grep -vE '^ *Start +[0-9]+:|^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed' "$dir/ctest.log" || true
    grep -qE '^100% tests passed, 0 tests failed out of [1-9]' "$dir/ctest.log" || status=1
}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build
run_suite build

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKALVENTO_SANITIZE=ON >/dev/null
ninja -C build-asan
run_suite build-asan

if [ -x fuzz/run.sh ]; then
    echo "== fuzz corpus replay"
    fuzz/run.sh replay || status=1
fi

echo
echo "== summary"
for dir in build build-asan; do
    printf '%-11s %s\n' "$dir:" "$(grep -E 'tests passed' "$dir/ctest.log" || echo 'no test summary')"
done
[ "$status" -eq 0 ] && echo "all tests passed" || echo "TESTS FAILED"
exit "$status"
