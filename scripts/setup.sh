#!/usr/bin/env bash
# Installs the Debian 12 packages a build needs (only those missing), then configures the
# given preset (default: release) and builds it, only the given target if one is named.
# With --game first it installs what building and playing the game needs and configures
# without the tests and benchmarks; otherwise the test tools come too.
# usage: setup.sh [--game] [PRESET] [TARGET]
set -euo pipefail
cd "$(dirname "$0")/.."

game_only=0
if [ "${1:-}" = "--game" ]; then
  game_only=1
  shift
fi

packages=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core libgles-dev libegl-dev libpng-dev
  libglm-dev libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev libbullet-dev
  xvfb xauth desktop-file-utils appstream lintian python3 xdotool x11-apps x11-utils
  clang libclang-rt-14-dev sqlite3 strace tzdata
)
((game_only)) || packages+=("${test_packages[@]}")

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
if ((game_only)); then
  cmake --preset "$preset" -DBUILD_TESTING=OFF -DLANEDASH_BENCH=OFF
else
  cmake --preset "$preset"
fi
cmake --build --preset "$preset" ${2:+--target "$2"}
