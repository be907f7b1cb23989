#!/usr/bin/env bash
# Installs the Debian packages the engine, its tools and its tests need
# (the browser build's too: emscripten, stb's PNG writer and chromium),
# skipping those already present. With --bench, also the peer libraries the
# benchmarks compare with, and valgrind for instruction profiles.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev
  libglew-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri mesa-utils
  libpng-dev libfreetype-dev fonts-dejavu-core
  libgtest-dev googletest libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick assimp-testmodels assimp-utils
  clang libclang-rt-14-dev
  doxygen pngquant
  emscripten libstb-dev chromium
)
if [ "${1:-}" = "--bench" ]; then
  packages+=(libassimp-dev libirrlicht-dev libpugixml-dev libsfml-dev valgrind)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
