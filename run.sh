#!/usr/bin/env bash
# Installs what is missing, builds Sunvera and starts it from the build folder.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSUNVERA_TESTS=OFF -DSUNVERA_BENCH=OFF
cmake --build build -j"$(nproc)"
exec build/bin/Sunvera "$@"
