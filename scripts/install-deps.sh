#!/usr/bin/env bash
# Installs every system package the project needs. The list below is the one place where
# dependencies are named. When everything is present it does nothing.
set -euo pipefail

packages=(
  build-essential
  cmake
  pkg-config
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  libode-dev
  libccd-dev
  libssl-dev
  nlohmann-json3-dev
  libglm-dev
  libsdl2-dev
  libsdl2-mixer-dev
  libsdl2-ttf-dev
  libepoxy-dev
  libimgui-dev
  libstb-dev
  fonts-dejavu-core
  fonts-noto-cjk
  clang
  clang-format-14
  python3-minimal
  libclang-rt-14-dev
  libegl1
  libegl-mesa0
  libgl1-mesa-dri
  libgl1
  libopengl0
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
