#!/bin/sh
# Installs the Debian packages the game, its tests and its benchmarks need, the browser version's compiler and the
# browser its test drives, and makes Debian's source packages reachable (the browser version builds Bullet and SDL2
# from them: tools/web-deps.sh).
set -e
PACKAGES="g++ clang libclang-rt-dev cmake ninja-build pkg-config libbullet-dev libsdl2-dev libopenal-dev nlohmann-json3-dev \
libglm-dev libstb-dev libgtest-dev libbenchmark-dev xvfb xauth x11-utils xdotool sox python3 \
emscripten dpkg-dev chromium python3-websocket desktop-file-utils appstream brotli"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
missing=""
for package in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
done
if [ -n "$missing" ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi

# The source lists mirror the binary ones: one-line lists in sources.list, or deb822 files in sources.list.d.
if ! apt-cache showsrc bullet 2>/dev/null | grep -q '^Package: bullet'; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $SUDO tee /etc/apt/sources.list.d/pathblast-sources.sources >/dev/null
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $SUDO tee /etc/apt/sources.list.d/pathblast-sources.list >/dev/null
  fi
  $SUDO apt-get update -qq
fi
