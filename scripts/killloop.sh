#!/usr/bin/env bash
# Kills autopilot play at random moments, always on the same data folder, and after each
# kill checks that the store passes SQLite's integrity check, that the coin total never
# went down and that the next start logs no error. Exits non-zero on the first failure.
#   scripts/killloop.sh [CYCLES] [BUILD]      defaults: 300 cycles, build/release
set -euo pipefail
cd "$(dirname "$0")/.."

cycles="${1:-300}"
game="${2:-build/release}/lanedash"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"

# Prints the integrity check's answer and the stored coins, read-only.
inspect() {
  sqlite3 -readonly -separator ' ' "$1" "PRAGMA integrity_check" \
    "SELECT coalesce((SELECT value FROM preferences WHERE key = 'coins'), 0)" | paste -sd ' '
}

best=0
for ((cycle = 1; cycle <= cycles; cycle++)); do
  "$game" --headless --play --autopilot --seconds 100000 --seed "$cycle" --data-dir "$data" >"$work/run.log" 2>&1 &
  pid=$!
  sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.05 + r / 32767 * 1.5 }')"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  if [ -f "$data/prefs.sqlite" ]; then
    read -r check coins < <(inspect "$data/prefs.sqlite")
    if [ "$check" != "ok" ]; then echo "cycle $cycle: integrity check says $check"; exit 1; fi
    if ((coins < best)); then echo "cycle $cycle: coins went down from $best to $coins"; exit 1; fi
    best=$coins
  fi

  if ! "$game" --headless --seconds 0.05 --data-dir "$data" --report "$work/report.json" >"$work/start.log" 2>&1; then
    echo "cycle $cycle: the next start failed:"; cat "$work/start.log"; exit 1
  fi
  if ! grep -q '"errors": \[\]' "$work/report.json"; then echo "cycle $cycle: the next start logged errors:"; cat "$work/start.log"; exit 1; fi
done
echo "kill loop: $cycles cycles clean, coins rose to $best"
