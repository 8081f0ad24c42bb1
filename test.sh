#!/bin/sh
# Installs what is needed, builds and runs every test headless.
set -e
cd "$(dirname "$0")"
. ./deps.sh
BUILD_DIR="${BUILD_DIR:-build-test}"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DSTATIONPOS_TESTS=ON -DSTATIONPOS_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
ctest --output-on-failure -j"$(nproc)" --timeout 300
