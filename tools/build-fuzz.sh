#!/bin/sh
# Installs what is missing, configures and builds the sanitizer tree in build-fuzz/: clang with AddressSanitizer
# and UndefinedBehaviorSanitizer, coverage for the fuzzing programs of fuzz/, at -O1 so that the suite and the
# fuzzers run at a useful speed, with line tables only (enough for the sanitizers' stack traces, a fifth less
# compile time than full debug information; extra arguments go to cmake).
set -e
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-gline-tables-only -O1" \
  -DCMAKE_CXX_COMPILER=clang++ -DPATHBLAST_SANITIZE=ON -DPATHBLAST_FUZZ=ON -DPATHBLAST_BENCH=OFF "$@"
cmake --build build-fuzz -j "$(nproc)"
