#!/bin/sh
# Installs the Debian packages the game, its tests and its benchmarks need.
set -e
PACKAGES="g++ clang libclang-rt-dev cmake ninja-build pkg-config libbullet-dev libsdl2-dev libopenal-dev nlohmann-json3-dev \
libglm-dev libstb-dev libgtest-dev libbenchmark-dev fonts-dejavu-core xvfb xauth sox python3"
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
