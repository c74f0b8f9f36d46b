#!/usr/bin/env bash
# Installs with apt-get whatever the build, the program and the tests need
# and is not there yet. Run as root on Debian 12.
set -euo pipefail

packages=(
  build-essential cmake clang libclang-rt-dev
  qt6-base-dev libgl-dev
  googletest libgtest-dev
  xvfb xauth libxcb1-dev libxcb-xtest0-dev
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
