#!/bin/sh
# Installs what is needed, builds in Release and starts the program.
set -e
cd "$(dirname "$0")"
. ./deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSTATIONPOS_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"
exec ./build/stationpos "$@"
