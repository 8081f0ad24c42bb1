#!/bin/sh
# Installs what is needed, builds and runs every test headless.
# JOBS=N ./test.sh builds and runs the tests with N jobs; unset or empty means every core.
set -e
cd "$(dirname "$0")"
. ./jobs.sh
. ./deps.sh
BUILD_DIR="${BUILD_DIR:-build-test}"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DSTATIONPOS_TESTS=ON -DSTATIONPOS_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" -j"$JOBS"
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
ctest --output-on-failure -j"$JOBS" --timeout 300
