#!/usr/bin/env bash
# Validates the desktop entry and the AppStream metainfo, installs into a prefix, makes the
# .deb, unpacks it into a scratch root and starts the game from there.
# usage: check_package.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build="$1" id="$2" version="$3"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# The PNG header holds the width and height as two big-endian words from byte 16.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'; }

check_tree() {
    local root="$1"
    for file in bin/lanedash "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"; do
        [ -f "$root/$file" ] || fail "$file missing under $root"
    done
    for size in 64 128 256; do
        local icon="$root/share/icons/hicolor/${size}x${size}/apps/$id.png"
        [ -f "$icon" ] || fail "$size px icon missing under $root"
        [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon")"
    done
    grep -qx 'Categories=Game;ArcadeGame;' "$root/share/applications/$id.desktop" || fail "categories of the entry"
    desktop-file-validate "$root/share/applications/$id.desktop"
    appstreamcli validate --no-net --explain "$root/share/metainfo/$id.metainfo.xml" >"$scratch/appstream.txt" \
        || { cat "$scratch/appstream.txt" >&2; fail "metainfo"; }
    local said
    said="$("$root/bin/lanedash" --version)" || fail "--version exited $? from $root"
    [ "$said" = "lanedash $version" ] || fail "--version said '$said'"
}

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
check_tree "$scratch/prefix"

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/deb" >/dev/null)
deb="$(ls "$scratch"/deb/*.deb)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version)"
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the package does not depend on SDL: $(dpkg-deb -f "$deb" Depends)"
# Opened while running, so no link names it for the package's tools.
dpkg-deb -f "$deb" Depends | grep -q libcurl4 || fail "the package does not depend on libcurl: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -x "$deb" "$scratch/root"
check_tree "$scratch/root/usr"
echo "package $(basename "$deb") checked"
