#!/bin/sh
# Builds the program in Release and runs the benchmark program. The first
# run generates the benchmark database (kept in the temporary folder for the
# next runs). Arguments go to the benchmark program, for example
#   bench/run.sh --benchmark_filter=MemberList
# JOBS=N builds with N jobs; unset or empty means every core.
set -e
cd "$(dirname "$0")/.."
. ./jobs.sh
. ./deps.sh
BUILD_DIR="${BUILD_DIR:-build-bench}"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DSTATIONPOS_TESTS=OFF -DSTATIONPOS_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" -j"$JOBS" --target stationpos_bench
export QT_QPA_PLATFORM=offscreen
exec "$BUILD_DIR/bench/stationpos_bench" "$@"
