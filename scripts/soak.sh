#!/usr/bin/env bash
# Random-input soak: headless runs fed random swipes, taps, drags, double taps, keys and
# presses. Fails on a crash, a sanitizer report, a logged error other than the gesture
# recogniser's "no command" line, or 30 s frozen with no button to press.
# Usage: scripts/soak.sh [FRAMES] [LANEDASH] [FIRST_SEED]
set -euo pipefail
frames=${1:-100000}
lanedash=${2:-build/release/lanedash}
seed=${3:-1}
here=$(cd "$(dirname "$0")" && pwd)
per_run=20000  # frames of one run; each run starts on a fresh store
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

done_frames=0
while (( done_frames < frames )); do
    run=$(( frames - done_frames < per_run ? frames - done_frames : per_run ))
    seconds=$(python3 -c "print($run / 60)")
    python3 "$here/soak_input.py" "$seed" "$seconds" > "$work/input.txt"
    rm -rf "$work/data"
    play=""
    (( seed % 2 )) && play="--play"  # half the runs start at once, half from the boot scene
    if ! "$lanedash" --headless $play --seed "$seed" --seconds "$seconds" --data-dir "$work/data" \
            --input "$work/input.txt" --report "$work/report.json" 2> "$work/stderr.txt"; then
        echo "soak: seed $seed: lanedash failed"; tail -20 "$work/stderr.txt"; exit 1
    fi
    if grep -qE "runtime error|Sanitizer|==ERROR" "$work/stderr.txt"; then
        echo "soak: seed $seed: sanitizer report"; grep -E -A10 "runtime error|Sanitizer|==ERROR" "$work/stderr.txt" | head -40
        exit 1
    fi
    if ! python3 - "$work/report.json" "$seed" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
bad = [e for e in report["errors"] if "no command for a swipe" not in e]
if bad:
    sys.exit(f"soak: seed {sys.argv[2]}: errors: {bad[:5]}")
if report["frozen_without_button_s"] >= 30:
    sys.exit(f"soak: seed {sys.argv[2]}: frozen {report['frozen_without_button_s']:.0f} s with no button, "
             f"screen {report['screen']}, stack {report['stack']}")
PY
    then exit 1; fi
    done_frames=$(( done_frames + run ))
    seed=$(( seed + 1 ))
done
echo "soak: $done_frames frames clean"
