#!/bin/sh
# Installs what is missing, configures and builds the Release tree in build/ (extra arguments go to cmake).
set -e
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
cmake --build build -j "$(nproc)"
