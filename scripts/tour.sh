#!/usr/bin/env bash
# scripts/tour.sh [--short] [--build DIR] OUT_DIR
# Takes one picture of every screen and state a player meets, each from a windowed run of
# its own on a virtual display of its own (Xvfb), driven by an input script, then lays
# them out on one contact sheet and prints its path last. --short pictures a handful of screens (the tests' tour); --build uses the
# programs of that build folder as they are instead of building build/release.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

short=0
build=""
while (($#)); do
  case "$1" in
    --short) short=1 ;;
    --build) build="$2"; shift ;;
    -*) echo "tour.sh: unknown flag $1" >&2; exit 2 ;;
    *) break ;;
  esac
  shift
done
if (($# != 1)); then
  echo "usage: scripts/tour.sh [--short] [--build DIR] OUT_DIR" >&2
  exit 2
fi
out="$(mkdir -p "$1" && cd "$1" && pwd)"

if [ -z "$build" ]; then
  build="$root/build/release"
  [ -f "$build/build.ninja" ] || cmake --preset release -S "$root" >/dev/null
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
  cmake --build "$build" --target lanedash contact_sheet >/dev/null
fi
game="$build/lanedash"
sheet_tool="$build/contact_sheet"

export SDL_AUDIODRIVER=dummy
# The software renderer takes a thread per core by default; the runs side by side share them.
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"

work="$out/.runs"
rm -rf "$work"
mkdir -p "$work"
names=()

# shot NAME SECONDS "INPUT LINES" [GAME FLAGS...]: queues one picture taken SECONDS into a
# fresh start on an empty data folder.
shot() {
  local name="$1" seconds="$2" input="$3"
  shift 3
  names+=("$name")
  mkdir -p "$work/$name"
  printf '%b\n' "$input" >"$work/$name/input.txt"
  printf '%s\n' --offline --data-dir "$work/$name/data" --input "$work/$name/input.txt" "$@" \
    --screenshot "$seconds" "$out/$name.png" >"$work/$name/args"
}

# Each run gets a virtual display of its own: windows sharing one take the focus from
# each other, and a window without it pauses the game.
take() {
  local name="$1" number="" xvfb rc=0
  local args=()
  mapfile -t args <"$work/$name/args"
  mkfifo "$work/$name/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/$name/display" >/dev/null 2>&1 &
  xvfb=$!
  read -r number <"$work/$name/display" || true
  if [ -z "$number" ]; then
    echo "tour.sh: $name: no virtual display" >&2
    return 1
  fi
  DISPLAY=":$number" "$game" "${args[@]}" >"$work/$name/log" 2>&1 || rc=$?
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  if ((rc != 0)) || [ ! -f "$out/$name.png" ]; then
    echo "tour.sh: $name failed:" >&2
    cat "$work/$name/log" >&2
    return 1
  fi
}

# Consent given, so a start goes through the loading bar to the main menu, which opens
# with an interstitial (about 11 s in) that can be closed 2 s after it shows. The close is
# tried every second for a while, so a slow start still gets its ad closed; a try with no
# ad showing is refused.
consented=(--set-int GDRPEnable=1 --set-int ConsentValue=2)
menu="$(for t in $(seq 13 17); do printf '%s press AdCloseButton\\n' "$t"; done)"
# A run away from the tutorial track, on a seed whose first theme is known.
run=(--play --set-int Tutorial=1)

shot boot_consent_popup 1.5 ""
shot loading_bar 3 "" "${consented[@]}"
shot main_menu 18.5 "$menu" "${consented[@]}"
shot store_empty 19.5 "$menu\n18 press StoreButton" "${consented[@]}"
shot game_over_saveme 9.5 "" "${run[@]}" --seed 13
shot run_theme_1 6 "" "${run[@]}" --seed 13 --god
if ((!short)); then
  shot ad_interstitial 16 "" "${consented[@]}"
  shot side_menu 19.5 "$menu\n18 press MenuButton" "${consented[@]}"
  shot unicorn_popup 19.5 "$menu\n18 press UnicornButton" "${consented[@]}"
  shot loading_overlay 19.5 "$menu\n18 press PlayButton" "${consented[@]}"
  shot store_partly_bought 21.5 \
    "$menu\n18 press StoreButton\n19 press BuyMagnetButton\n19.5 press BuyJetpackButton\n20 press BuyJetpackButton" \
    "${consented[@]}" --set-int coins=5000
  shot characters 19.5 "$menu\n18 press CharactersButton" "${consented[@]}"
  shot characters_not_enough_coins 21 \
    "$menu\n18 press CharactersButton\n19 press NextButton\n19.8 press CharacterEarnCoinsButton" "${consented[@]}"
  shot characters_confirm 21 \
    "$menu\n18 press CharactersButton\n19 press NextButton\n19.8 press BuyCharacterButton" "${consented[@]}" \
    --set-int coins=5000
  shot missions 19.5 "$menu\n18 press MissionsButton" "${consented[@]}"
  shot daily 19.5 "$menu\n18 press DailyChallengeButton" "${consented[@]}"
  # The side menu's entries: sound switched off, the privacy popup and the more-games panel.
  shot side_menu_sound_off 20.5 "$menu\n18 press MenuButton\n19 press SoundButton" "${consented[@]}"
  shot privacy_withdraw 20.5 "$menu\n18 press MenuButton\n19 press ConsentButton" --set-int GDRPEnable=1
  shot consent_screen 21 "$menu\n18 press MenuButton\n19 press ConsentButton\n19.5 press TrackingChoicesButton" \
    --set-int GDRPEnable=1
  shot more_games 20.5 "$menu\n18 press MenuButton\n19 press MoreGamesButton" "${consented[@]}"
  shot settings 20.5 "$menu\n18 press MenuButton\n19 press SettingsButton" "${consented[@]}"
  shot ad_rewarded_video 20 "$menu\n18 press FreeCoinsButton" "${consented[@]}" --ads video=30
  shot run_theme_0 6 "" "${run[@]}" --seed 6 --god
  shot run_theme_2 6 "" "${run[@]}" --seed 3 --god
  shot run_theme_3 6 "" "${run[@]}" --seed 1 --god
  shot run_colour_blind 6 "" "${run[@]}" --seed 13 --god --set-int colourBlindPalette=1
  # Fixed frame steps put the pictures on the flash of the blink after a revive and in a roll.
  shot revive_blink 11.5 "9.5 press SaveMeButton" "${run[@]}" --seed 13 --dt 0.0166667 --set-int coins=5000
  shot run_roll 7.3 "6.0 swipe right\n6.9 swipe down" "${run[@]}" --seed 13 --god --dt 0.0166667
  shot power_unicorn_run 6.5 "5 doubletap" "${run[@]}" --seed 6 --god --set-int unicornpurchase=3
  # Power-ups come only from pickups, so these runs step by a fixed frame time to meet the
  # same pickups every time; each power is on 27 s in on its seed.
  powered=("${run[@]}" --autopilot --god --dt 0.015625)
  shot power_magnet 27 "" "${powered[@]}" --seed 23
  shot power_jetpack 27 "" "${powered[@]}" --seed 11
  shot power_double_coins 27 "" "${powered[@]}" --seed 17
  shot power_double_score 27 "" "${powered[@]}" --seed 1
  shot run_banked_double_coins 28 \
    "$menu\n18 press PlayButton\n19 press Watch2xButton\n20 press AdCloseButton" "${consented[@]}" --ads video=0.5 --god
  shot pause 5 "4 press PauseButton" "${run[@]}" --seed 6 --god
  shot game_over_highscore 15 "" "${run[@]}" --seed 13
  shot game_over_rateus 19 "" "${run[@]}" --seed 13
  shot game_over_final 19 "" "${run[@]}" --seed 13 --set-int highScore=1000000
fi

# Runs the pictures a few at a time: each run is mostly waiting for its moment.
jobs_max=5
failed=0
running=()
for name in "${names[@]}"; do
  if ((${#running[@]} >= jobs_max)); then
    wait "${running[0]}" || failed=1
    running=("${running[@]:1}")
  fi
  take "$name" &
  running+=($!)
done
for pid in "${running[@]}"; do wait "$pid" || failed=1; done
((failed == 0)) || exit 1

pictures=()
for name in "${names[@]}"; do pictures+=("$out/$name.png"); done
"$sheet_tool" "$out/contact_sheet.png" "${pictures[@]}"
rm -rf "$work"
echo "$out/contact_sheet.png"
