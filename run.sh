#!/bin/sh
# Installs what is needed, builds in Release and starts the program.
# JOBS=N ./run.sh builds with N jobs; unset or empty means every core.
set -e
cd "$(dirname "$0")"
. ./jobs.sh
. ./deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSTATIONPOS_TESTS=OFF >/dev/null
cmake --build build -j"$JOBS"
exec ./build/stationpos "$@"
