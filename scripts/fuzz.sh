#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan, UBSan) and runs each for SECONDS (default 60),
# one after the other, or all at once with --parallel. Seeds come from tests/fuzz/corpus/NAME;
# what the fuzzer learns goes to build/fuzz/corpus/NAME, a crash to build/fuzz/crashes/NAME.
# Prints one line per target with its executions; exits non-zero when a target fails.
#   scripts/fuzz.sh [--parallel] [SECONDS] [TARGET...]   targets: input_script data_tables bool_prefs prefs_file run_record
set -euo pipefail
cd "$(dirname "$0")/.."

parallel=0
if [ "${1:-}" = "--parallel" ]; then parallel=1; shift; fi
seconds="${1:-60}"
shift || true
targets=("$@")
((${#targets[@]})) || targets=(input_script data_tables bool_prefs prefs_file run_record)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j4 --target "${targets[@]/#/fuzz_}"

run() {
  local name="$1" work="build/fuzz/corpus/$1" crashes="build/fuzz/crashes/$1" log="build/fuzz/$1.log"
  mkdir -p "$work" "$crashes"
  if "build/fuzz/fuzz_$name" "$work" "tests/fuzz/corpus/$name" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -max_len=65536 -artifact_prefix="$crashes/" -print_final_stats=1 >"$log" 2>&1; then
    echo "fuzz $name: ok, $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') executions in ${seconds} s"
  else
    echo "fuzz $name: FAILED, see $log and $crashes"
    return 1
  fi
}

failed=0
if ((parallel)); then
  pids=()
  for t in "${targets[@]}"; do run "$t" & pids+=($!); done
  for p in "${pids[@]}"; do wait "$p" || failed=1; done
else
  for t in "${targets[@]}"; do run "$t" || failed=1; done
fi
exit "$failed"
