#!/usr/bin/env bash
# Measures the pace of the track after the tutorial: the built-in player plays as a person
# would on many seeds, headless, and the perfect player on ten; prints
#   pacing median_s= q1_s= needed_0_30= needed_60_120= gaps_under_1s_60= coins_per_min_60=
#   pacing perfect_300s=K/10
# Usage: scripts/pacing.sh [--seeds N] [--build DIR] [-- more flags for the person's runs]
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=100
build=build/release
while (($#)); do
  case "$1" in
    --seeds) seeds="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --) shift; break ;;
    *) echo "pacing.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
game="$build/lanedash"
[ -x "$game" ] || { echo "pacing.sh: no $game; build it first (scripts/setup.sh release)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
seconds=300

play() {  # kind seed flags...
  local kind="$1" seed="$2"
  shift 2
  "$game" --headless --play --set-int Tutorial=1 --seed "$seed" --seconds "$seconds" \
    --data-dir "$work/$kind-$seed" --report "$work/$kind-$seed.json" "$@" >/dev/null 2>&1
}
export -f play
export game work seconds

seq 1 "$seeds" | xargs -P "$(nproc)" -I{} bash -c 'play human "$@"' _ {} --autopilot-human "$@"
seq 1 10 | xargs -P "$(nproc)" -I{} bash -c 'play perfect "$@"' _ {} --autopilot

python3 - "$work" "$seeds" "$seconds" <<'EOF'
import json, statistics, sys
work, seeds, seconds = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
def pacing(kind, seed):
    with open(f"{work}/{kind}-{seed}.json") as f:
        return json.load(f)["pacing"]
runs = [pacing("human", s) for s in range(1, seeds + 1)]
survived = sorted(r["survived_s"] if r["survived_s"] is not None else seconds for r in runs)
q1, median, _ = statistics.quantiles(survived, n=4)
def window(r, i):
    d = r["needed_per_100_units_by_30s"]
    return d[i] if i < len(d) else None
def mean(values):
    values = [v for v in values if v is not None]
    return statistics.mean(values) if values else 0.0
early = mean(window(r, 0) for r in runs)
late = mean(v for r in runs for v in (window(r, 2), window(r, 3)))
quick = sum(sum(r["gaps_under_1s"][:2]) for r in runs)
rates = []
for r, s in zip(runs, (r["survived_s"] if r["survived_s"] is not None else seconds for r in runs)):
    minutes = min(s, 60.0) / 60.0
    if minutes > 0:
        rates.append(r["coins_by_60s"] / minutes)
print(f"pacing median_s={median:.1f} q1_s={q1:.1f} needed_0_30={early:.2f} needed_60_120={late:.2f} "
      f"gaps_under_1s_60={quick} coins_per_min_60={statistics.mean(rates):.0f}")
perfect = sum(1 for s in range(1, 11) if pacing("perfect", s)["survived_s"] is None)
print(f"pacing perfect_300s={perfect}/10")
EOF
