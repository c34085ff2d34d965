#!/bin/sh
# Builds the libraries the browser version needs and emscripten does not ship (Bullet and SDL2) for wasm, from
# Debian's source packages of the same versions as the desktop's, and prints the prefix they are installed in;
# --with-benchmark adds Google Benchmark for the wasm benchmarks (tools/bench-web). The prefix is kept in a cache
# folder named after those versions and the compiler's, so a second build (or a second clone on the same machine)
# reuses it; PATHBLAST_WEB_CACHE moves the cache.
set -e
cache="${PATHBLAST_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pathblast-web}"
jobs="${JOBS:-$(nproc)}"
bullet=$(dpkg-query -W -f='${source:Version}' libbullet-dev)
sdl=$(dpkg-query -W -f='${source:Version}' libsdl2-dev)
prefix="$cache/bullet-$bullet-sdl2-$sdl"
if [ "$1" = "--with-benchmark" ]; then
  benchmark=$(dpkg-query -W -f='${source:Version}' libbenchmark-dev)
  prefix="$prefix-benchmark-$benchmark"
fi
prefix="$prefix-emcc-$(emcc -dumpversion)"
if [ -f "$prefix/done" ]; then
  echo "$prefix"
  exit 0
fi
work="$prefix.work"
rm -rf "$work" "$prefix"
mkdir -p "$work"
log="$work/build.log"
cd "$work"

# $1: the source package, $2: its version; leaves its unpacked tree in ./$1.
unpack() {
  apt-get source --download-only "$1=$2" >>"$log" 2>&1
  dpkg-source -x "$1_$(echo "$2" | sed 's/^[0-9]*://').dsc" "$1" >>"$log" 2>&1
}

# $1: the source tree; the rest goes to cmake.
build() {
  tree="$1"
  shift
  emcmake cmake -S "$tree" -B "$tree-build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    "$@" >>"$log" 2>&1
  cmake --build "$tree-build" -j "$jobs" >>"$log" 2>&1
  cmake --install "$tree-build" >>"$log" 2>&1
}

echo "Building Bullet $bullet and SDL2 $sdl${benchmark:+ and Google Benchmark $benchmark} for wasm (log: $log)" >&2
if ! { unpack bullet "$bullet" && unpack libsdl2 "$sdl" && { [ -z "$benchmark" ] || unpack benchmark "$benchmark"; }; }
then
  echo "tools/web-deps.sh: the Debian source packages could not be fetched; see $log" >&2
  exit 1
fi
# Only the three libraries the game links; Bullet's demos, extras and tests stay out.
build bullet -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_PYBULLET=OFF -DUSE_GLUT=OFF \
  -DINSTALL_LIBS=ON -DBUILD_BULLET3=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
# The game uses SDL2 for its window, events and clipboard only: sound goes through OpenAL.
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF \
  -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_HIDAPI=OFF
if [ -n "$benchmark" ]; then
  # As Debian builds it: the version is not read from git.
  build benchmark -DGIT_VERSION="${benchmark%%-*}" -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
    -DBENCHMARK_ENABLE_WERROR=OFF
fi
touch "$prefix/done"
cd /
rm -rf "$work"
echo "$prefix"
