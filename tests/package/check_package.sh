#!/usr/bin/env bash
# Validates the desktop entry and the AppStream metainfo, installs into a prefix, makes the
# .deb, checks it with lintian, unpacks it into a scratch root and starts the game from
# there, once with a window to see that its class is the one the entry names.
# usage: check_package.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build="$1" id="$2" version="$3"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# The PNG header holds the width and height as two big-endian words from byte 16.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'; }

entry_key() { sed -n "s/^$1=//p" "$2"; }

# usage: check_tree ROOT EXEC, where EXEC is the path the desktop entry must start
check_tree() {
    local root="$1" exec="$2"
    local entry="$root/share/applications/$id.desktop"
    for file in games/lanedash "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
        share/man/man6/lanedash.6.gz share/doc/lanedash/copyright share/doc/lanedash/changelog.gz; do
        [ -f "$root/$file" ] || fail "$file missing under $root"
    done
    for size in 16 32 48 64 128 256; do
        local icon="$root/share/icons/hicolor/${size}x${size}/apps/$id.png"
        [ -f "$icon" ] || fail "$size px icon missing under $root"
        [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon")"
    done
    grep -qx 'Categories=Game;ArcadeGame;' "$entry" || fail "categories of the entry"
    [ "$(entry_key Exec "$entry")" = "$exec" ] || fail "the entry starts '$(entry_key Exec "$entry")', not $exec"
    [ "$(entry_key StartupWMClass "$entry")" = "$id" ] || fail "the entry's StartupWMClass is not $id"
    desktop-file-validate "$entry"
    appstreamcli validate --no-net --explain "$root/share/metainfo/$id.metainfo.xml" >"$scratch/appstream.txt" \
        || { cat "$scratch/appstream.txt" >&2; fail "metainfo"; }
    # The page lists every flag of --help, and man reads it without a warning.
    local page said
    page="$(zcat "$root/share/man/man6/lanedash.6.gz" | LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -l - 2>"$scratch/man.txt")"
    [ ! -s "$scratch/man.txt" ] || { cat "$scratch/man.txt" >&2; fail "man warns about the page"; }
    for flag in $("$root/games/lanedash" --help | grep -o '^  --[a-z-]*'); do
        grep -q -- "^       $flag\b" <<<"$page" || fail "the manual page has no $flag"
    done
    said="$("$root/games/lanedash" --version)" || fail "--version exited $? from $root"
    [ "$said" = "lanedash $version" ] || fail "--version said '$said'"
}

# Prints the WM_CLASS of the game's window once it shows, on a display of its own.
window_class() {
    local game="$1"
    SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$scratch/cache" GAME="$game" DATA="$scratch/data" \
        xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
            "$GAME" --data-dir "$DATA" --offline 2>/dev/null &
            pid=$!
            while kill -0 "$pid" 2>/dev/null; do
                xprop -name "Lane Dash" WM_CLASS 2>/dev/null && break
                sleep 0.2
            done
            kill "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null || true'
}

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
check_tree "$scratch/prefix" "$scratch/prefix/games/lanedash"

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/deb" >/dev/null)
deb="$(ls "$scratch"/deb/*.deb)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version)"
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the package does not depend on SDL: $(dpkg-deb -f "$deb" Depends)"
# Opened while running, so no link names it for the package's tools.
dpkg-deb -f "$deb" Depends | grep -q libcurl4 || fail "the package does not depend on libcurl: $(dpkg-deb -f "$deb" Depends)"
lintian --fail-on error,warning "$deb" || fail "lintian finds an error or a warning in $(basename "$deb")"
dpkg-deb -x "$deb" "$scratch/root"
check_tree "$scratch/root/usr" /usr/games/lanedash

class="$(window_class "$scratch/root/usr/games/lanedash")"
[ "$class" = "WM_CLASS(STRING) = \"$id\", \"$id\"" ] || fail "the window's class is '$class', the entry's $id"
echo "package $(basename "$deb") checked"
