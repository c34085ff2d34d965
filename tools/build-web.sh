#!/bin/sh
# Installs what is missing, builds Bullet and SDL2 for wasm once (tools/web-deps.sh) and builds the browser version
# in build-web/ from the same sources as the desktop's: pathblast.html, .js, .wasm and .data (the packed assets).
# Extra arguments go to cmake.
set -e
cd "$(dirname "$0")/.."
tools/install-deps.sh
# Emscripten's JS optimizer needs Debian's node-acorn, where a node from outside Debian does not look.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
deps=$(tools/web-deps.sh)
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DPATHBLAST_BENCH=OFF -DPATHBLAST_WEB_DEPS="$deps" \
  "$@"
cmake --build build-web -j "${JOBS:-$(nproc)}"
