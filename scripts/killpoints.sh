#!/usr/bin/env bash
# Kills the game at every write of every flow that moves coins or charges (store upgrades,
# a character, a unicorn charge, a mission reward, the daily reward in coins and in charges,
# the revive for coins and every video reward) and checks what each kill leaves behind:
#   - the store passes SQLite's integrity check;
#   - paid and given go together: the flow's stored keys (the coins or charges paid, and the
#     marks of what was given: a level, an owned character, a collected reward) are as
#     before the flow or as after one of its purchases or rewards, nothing in between (see
#     scripts/killpoints_check.py for what a failure is called);
#   - the next start exits 0 and logs no error, and leaves those keys as the kill left them.
#
#   scripts/killpoints.sh [--sample K] [--flow NAME...] [BUILD]     default build/release
#
# Each flow first runs un-killed under strace to count its writes N, then once for every
# kill point 1..N (with --sample K: K kill points spread evenly over the flow's own writes,
# its first and last among them), each from a copy of a prepared data folder.
#
# A kill point is the game thread's Nth pwrite64 to the store's WAL: strace -P on that file,
# -e inject=pwrite64:signal=SIGKILL:when=N, which kills before that write lands. Every
# commit of the store is such writes (a frame header, then the page); SQLite writes the
# store with pwrite64 only. The game thread alone is traced (no -f): strace counts `when`
# per thread, and the checkpointer thread copies and backs up on wall-clock timers, so with
# -f its own Nth write would kill at a moment that differs from run to run.
#
# Menu flows start from a folder where the flow's keys do not move until its first paying
# press, so a kill must leave them as before the flow or as after one of its presses. Flows
# in a run differ: every coin picked up is banked at once, so before the game over the
# coins may be anything from the balance at the start to the one at the game over. A revive
# is not stored: a killed run cannot go on, so a kill may leave the coins untouched or paid
# exactly once, never partly or twice (the run ends before the revived runner picks up a
# coin); the doubled coins are all paid or none; a video revive takes none, so the coins
# only rise, also while the revived run goes on banking.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { echo "usage: scripts/killpoints.sh [--sample K (2 or more)] [--flow NAME...] [BUILD]" >&2; exit 2; }

parallel=4
clock=2026-06-15T12:00:00  # one day for every run, so a waiting daily reward stays waiting
common=(--headless --offline --clock "$clock" --ads "fill=1,delay=0.5,video=1")
checker=scripts/killpoints_check.py

work="$(mktemp -d)"
cleanup() {
  local pid
  for pid in $(jobs -pr); do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A flow: NAME KIND SECONDS SCREEN PAID [ARG...], its input on standard input. KIND is
# menu or run; SCREEN is where the un-killed flow ends; PAID is the key that pays (coins,
# or unicornpurchase for charges); --set-* ARGs are stored in its prepared folder, the
# others (--play) go to each of its runs. Lines that pay carry "# pays [MARK...]", the keys that
# mark what was given, or "# free" for a press that must move nothing.
names=()
flow() {
  local name=$1
  names+=("$name")
  mkdir -p "$work/$name"
  printf '%s\n' "$@" >"$work/$name/args"
  cat >"$work/$name/input.txt"
}

# The main menu opens with an interstitial, closed at 13 s.
flow store menu 17 STORE coins --set-int coins=100000 <<'EOF'
13 press AdCloseButton
14 press StoreButton
15 press BuyMagnetButton      # pays magnetValue magnetpowerupclickCount MagnetTime
15.5 press BuyJetpackButton  # pays jetValue jetpowerupclickcount Flying
EOF
flow character menu 17 CharacterSelection coins --set-int coins=100000 <<'EOF'
13 press AdCloseButton
14 press CharactersButton
15 press NextButton
16 press BuyCharacterButton  # free
16.5 press CharacterConfirmYesButton  # pays Purchase
EOF
flow unicorn menu 17 DOUBLETAPPOPUP coins --set-int coins=100000 <<'EOF'
13 press AdCloseButton
14 press UnicornButton
15 press BuyUnicornButton    # pays unicornpurchase
EOF
flow mission menu 17 MissionsPanel coins --set-int coins=100000 --set-string Mission0=Unlocked <<'EOF'
13 press AdCloseButton
14 press MissionsButton
15 press CollectMission0     # pays Mission0
EOF
# Streak 0 rewards coins, streak 3 charges.
flow daily menu 17 MainMenu coins --set-int coins=100000 --set-int rewardDailyChallenge=1 <<'EOF'
13 press AdCloseButton
14 press DailyChallengeButton
15 press RewardButton        # pays rewardDailyChallenge
EOF
flow daily_charges menu 17 MainMenu unicornpurchase --set-int rewardDailyChallenge=1 --set-int getRewardDailyChallenge=3 <<'EOF'
13 press AdCloseButton
14 press DailyChallengeButton
15 press RewardButton        # pays rewardDailyChallenge
EOF
flow video_menu menu 20 MainMenu coins --set-int coins=100000 <<'EOF'
13 press AdCloseButton
14 press FreeCoinsButton
16 press AdCloseButton       # pays
17 press CollectCoinsButton
EOF
flow video_store menu 21 STORE coins --set-int coins=100000 <<'EOF'
13 press AdCloseButton
14 press StoreButton
15 press StoreFreeCoinsButton
16 press StoreWatchButton
18 press AdCloseButton       # pays
EOF
# Too few coins for the character, so the screen offers coins for a video beside its price.
flow video_characters menu 22 CharacterSelection coins --set-int coins=100 <<'EOF'
13 press AdCloseButton
14 press CharactersButton
15 press NextButton
16 press CharacterEarnCoinsButton
17 press CharacterWatchButton
19 press AdCloseButton       # pays
EOF
# Without the autopilot the runner on seed 3 meets a train at about 7 s; a high best score
# keeps the new-best panel away, and the save-me panel gives way to the final one at about 14 s.
run_presets=(--play --seed 3 --set-int Tutorial=1 --set-int coins=1000 --set-int highScore=100000)
flow revive run 10 HUDController coins "${run_presets[@]}" <<'EOF'
9 press SaveMeButton         # pays
EOF
flow video_revive run 14 HUDController coins "${run_presets[@]}" <<'EOF'
9 press ReviveVideoButton
9.5 press ReviveVideoWatchButton
11 press AdCloseButton       # free
EOF
flow video_double run 19 GameOver coins "${run_presets[@]}" <<'EOF'
15 press DoubleCoinsButton
15.5 press DoubleCoinsVideoWatchButton
17.5 press AdCloseButton     # pays
EOF

sample=0
chosen=()
build=build/release
while (($#)); do
  case "$1" in
    --sample)
      # At least two: the first and the last.
      if ! [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || (($2 < 2)); then usage; fi
      sample=$2; shift 2 ;;
    --flow)
      shift
      [ $# -ge 1 ] || usage
      while (($#)) && [[ " ${names[*]} " == *" $1 "* ]]; do chosen+=("$1"); shift; done
      ((${#chosen[@]})) || { echo "no such flow; flows: ${names[*]}" >&2; exit 2; } ;;
    -h|--help) usage ;;
    -*) usage ;;
    *) build=$1; shift ;;
  esac
done
((${#chosen[@]})) || chosen=("${names[@]}")
game="$build/lanedash"
[ -x "$game" ] || { echo "no game at $game (build it first)" >&2; exit 2; }
for tool in strace sqlite3 python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh installs it)" >&2; exit 2; }
done

# The flow's keys, typed, as JSON, read-only.
dump() { sqlite3 -readonly -json "$1" "SELECT key, value FROM preferences" >"$2" 2>&1 || true; }

# The input with the paying lines after the first KEEP commented out.
input_up_to() {
  awk -v keep="$2" '/# (pays|free)/ { if (++n > keep) $0 = "# " $0 } { print }' "$1"
}

# Writes to the WAL of the game thread in a run on a copy of the prepared folder; the run's
# store, log and report are left as TAG, TAG.log and TAG.json in the flow's folder.
count_writes() {
  local dir=$1 tag=$2 seconds=$3
  rm -rf "${dir:?}/$tag"; cp -r "$dir/prepared" "$dir/$tag"
  strace -qq -P "$dir/$tag/prefs.sqlite-wal" -e trace=pwrite64 -o "$dir/$tag.strace" \
    "$game" "${common[@]}" "${flags[@]}" --data-dir "$dir/$tag" --input "$dir/input.txt" --seconds "$seconds" \
    --report "$dir/$tag.json" >"$dir/$tag.log" 2>&1 || true
  grep -c '^pwrite64(' "$dir/$tag.strace" || true
}

# One kill point: kill at the Nth write, check the store, start again, check again.
kill_once() {
  local dir=$1 n=$2 seconds=$3
  local out="$dir/kill/$n" rc=0
  mkdir -p "$out"
  cp -r "$dir/prepared" "$out/data"
  strace -qq -P "$out/data/prefs.sqlite-wal" -e trace=pwrite64 \
    -e inject=pwrite64:signal=SIGKILL:when="$n" -o /dev/null \
    "$game" "${common[@]}" "${flags[@]}" --data-dir "$out/data" --input "$dir/input.txt" \
    --seconds "$seconds" >"$out/run.log" 2>&1 || rc=$?
  echo "$rc" >"$out/kill_rc"
  sqlite3 -readonly "$out/data/prefs.sqlite" "PRAGMA integrity_check" 2>&1 | paste -sd ' ' >"$out/integrity" || true
  dump "$out/data/prefs.sqlite" "$out/killed.json"
  rc=0
  "$game" --headless --seconds 0.05 --data-dir "$out/data" --report "$out/restart.json" \
    >"$out/restart.log" 2>&1 || rc=$?
  echo "$rc" >"$out/restart_rc"
  dump "$out/data/prefs.sqlite" "$out/restarted.json"
  rm -rf "$out/data"
}

base="$work/base"
"$game" "${common[@]}" --data-dir "$base" --set-int GDRPEnable=1 --set-int ConsentValue=2 --seconds 12 \
  >"$work/base.log" 2>&1 || { echo "the first start failed:"; cat "$work/base.log"; exit 1; }

total_tried=0
total_failed=0
failed_flows=()
for name in "${chosen[@]}"; do
  dir="$work/$name"
  mapfile -t args <"$dir/args"
  kind=${args[1]} seconds=${args[2]} screen=${args[3]} paid=${args[4]}
  # Presets go into the prepared folder; the other arguments (--play) into every run.
  presets=() flags=()
  rest=("${args[@]:5}")
  for ((i = 0; i < ${#rest[@]}; i++)); do
    if [[ "${rest[i]}" == --set-* ]]; then presets+=("${rest[i]}" "${rest[i + 1]}"); i=$((i + 1))
    else flags+=("${rest[i]}"); fi
  done

  cp -r "$base" "$dir/prepared"
  "$game" "${common[@]}" --data-dir "$dir/prepared" --seconds 0.05 "${presets[@]}" >"$dir/prepare.log" 2>&1 ||
    { echo "flow $name: the start with its presets failed:"; cat "$dir/prepare.log"; exit 1; }
  dump "$dir/prepared/prefs.sqlite" "$dir/prepared.json"

  # The state before the flow and after each paying press, from un-killed runs.
  txs=()
  while IFS= read -r line; do
    label=$(awk '{ print $3 }' <<<"$line")
    tag=${line#*# }
    txs+=(--tx "$label:$tag")
  done < <(grep -E '# (pays|free)' "$dir/input.txt")
  pays=$((${#txs[@]} / 2))
  for ((i = 0; i < pays; i++)); do
    input_up_to "$dir/input.txt" "$i" >"$dir/input$i.txt"
    rm -rf "$dir/ref"; cp -r "$dir/prepared" "$dir/ref"
    "$game" "${common[@]}" "${flags[@]}" --data-dir "$dir/ref" --input "$dir/input$i.txt" --seconds "$seconds" \
      >"$dir/state$i.log" 2>&1 || { echo "flow $name: an un-killed run failed:"; cat "$dir/state$i.log"; exit 1; }
    dump "$dir/ref/prefs.sqlite" "$dir/state$i.json"
  done
  # The whole flow, counted; its last state is the state after the flow.
  writes=$(count_writes "$dir" count "$seconds")
  dump "$dir/count/prefs.sqlite" "$dir/state$pays.json"
  # Writes before the first paying press, at least three frames before it.
  first=$(grep -m1 -E '# (pays|free)' "$dir/input.txt" | awk '{ print $1 }')
  before=$(count_writes "$dir" before "$(awk -v t="$first" 'BEGIN { print t - 0.05 }')")

  points=()
  own=$((writes - before))
  if ((sample == 0 || writes <= sample)); then
    mapfile -t points < <(seq 1 "$writes")
  elif ((own > 0 && own <= sample)); then
    mapfile -t points < <(seq $((before + 1)) "$writes")
  else
    # A flow whose presses write nothing (a video revive) is sampled over the whole run.
    from=$((own > 0 ? before + 1 : 1))
    mapfile -t points < <(awk -v k="$sample" -v a="$from" -v b="$writes" \
      'BEGIN { for (j = 0; j < k; j++) printf "%d\n", a + int((b - a) * j / (k - 1) + 0.5) }' | sort -un)
  fi
  for n in "${points[@]}"; do
    while (($(jobs -pr | wc -l) >= parallel)); do wait -n || true; done
    # Its shell's word on the killed game goes to a file.
    kill_once "$dir" "$n" "$seconds" 2>>"$dir/kill.log" &
  done
  wait

  rc=0
  python3 "$checker" --flow "$name" --kind "$kind" --paid "$paid" --screen "$screen" --writes "$writes" \
    --before "$before" "${txs[@]}" "$dir" || rc=$?
  tried=${#points[@]}
  failed=$(cat "$dir/failed" 2>/dev/null || echo "$tried")
  total_tried=$((total_tried + tried))
  total_failed=$((total_failed + failed))
  if ((rc != 0)); then failed_flows+=("$name"); fi
done

if ((${#failed_flows[@]})); then
  echo "killpoints: ${#chosen[@]} flows, $total_tried kill points, $total_failed failed; failing flows: ${failed_flows[*]}"
  exit 1
fi
echo "killpoints: ${#chosen[@]} flows, $total_tried kill points, none failed"
