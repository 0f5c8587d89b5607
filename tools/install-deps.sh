#!/usr/bin/env bash
# Installs every build, test and run dependency from Debian's packages, or the packages named.
# Quiet and quick when everything is already there.
set -euo pipefail
packages=("$@")
[ $# -gt 0 ] || packages=(
  build-essential cmake pkg-config
  libsqlite3-dev libbullet-dev libsdl2-dev libx11-dev libgl-dev libegl-dev libgles-dev
  nlohmann-json3-dev libcli11-dev libglm-dev libstb-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  clang libclang-rt-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
