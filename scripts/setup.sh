#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs (only those missing), then configures
# the given preset (default: release) and builds it, only the given target if one is named.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core libgles-dev libegl-dev libpng-dev
  libglm-dev libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libbullet-dev
  xvfb xauth desktop-file-utils appstream python3 xdotool x11-apps
  clang libclang-rt-14-dev sqlite3 strace tzdata
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

preset="${1:-release}"
cmake --preset "$preset"
cmake --build --preset "$preset" ${2:+--target "$2"}
