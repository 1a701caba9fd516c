#!/usr/bin/env bash
# Builds the game and starts it. Until the window arrives, the game runs headless and
# prints its report; extra arguments are passed on (see lanedash --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
report="$(mktemp --suffix=.json)"
build/release/lanedash --headless --play --seconds 10 --report "$report" "$@"
cat "$report"
