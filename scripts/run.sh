#!/usr/bin/env bash
# Builds the game alone (no tests or benchmarks) and opens it in its window; extra
# arguments are passed on (see lanedash --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --game release lanedash
exec build/release/lanedash "$@"
