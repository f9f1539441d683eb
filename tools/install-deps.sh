#!/usr/bin/env bash
# Installs the Debian packages the game needs, when any is missing.
# As root it installs them; otherwise it prints the one command to run.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libimgui-dev
  libpugixml-dev nlohmann-json3-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libtcod-dev
  libvorbis-dev wesnoth-1.16-data wesnoth-1.16-music
  fonts-noto-cjk fonts-dejavu-core
  python3)
# `install-deps.sh fuzz`: also clang and its libFuzzer runtime, for `make fuzz`.
if [ "${1:-}" = fuzz ]; then packages+=(clang libclang-rt-14-dev); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "missing packages: ${missing[*]}"
  echo "run: sudo apt-get install -y ${missing[*]}"
  exit 1
fi
