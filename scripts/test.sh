#!/usr/bin/env bash
# Builds everything and runs every test: the release build with a short kill loop, a sample
# of the kill points of every purchase and reward and a few seconds of each fuzz target,
# then the debug build under AddressSanitizer and UndefinedBehaviorSanitizer. Exits non-zero
# on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
scripts/setup.sh release
ctest --preset release -j "$jobs"
scripts/killloop.sh 10
scripts/killpoints.sh --sample 6
scripts/fuzz.sh --parallel 5
scripts/setup.sh debug
ctest --preset debug -j "$jobs"
