#!/usr/bin/env bash
# Builds the libFuzzer program (clang, AddressSanitizer, UndefinedBehaviorSanitizer) and fuzzes
# every loader of outside files in turn, each for FUZZ_SECONDS (default 10) on its corpus:
# the seeds the game's own writers make, then what the runs found, kept in build-fuzz/corpus.
#   scripts/fuzz.sh [TARGET...]                  all targets, or the ones named
#   FUZZ_SECONDS=3600 scripts/fuzz.sh maps       one target for an hour
# A failing input is written to build-fuzz/crashes/TARGET/; copy it to fuzz/regressions/TARGET/
# so that the test suite runs it from then on.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
seconds=${FUZZ_SECONDS:-10}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
fuzzer=build-fuzz/fuzz/plinkar_fuzz
targets=("$@")
((${#targets[@]})) || mapfile -t targets < <("$fuzzer" --list)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for t in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$t crashes=build-fuzz/crashes/$t
  mkdir -p "$corpus" "$crashes"
  "$fuzzer" --target="$t" --seeds="$corpus"
  echo "=== fuzz $t (${seconds} s) ==="
  if ! "$fuzzer" --target="$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
      -artifact_prefix="$crashes/" -print_final_stats=1 "$corpus" 2>build-fuzz/fuzz-$t.log; then
    tail -40 build-fuzz/fuzz-$t.log
    failed+=("$t")
  else
    grep -E 'stat::number_of_executed_units' build-fuzz/fuzz-$t.log || true
  fi
done
if ((${#failed[@]})); then
  echo "fuzzing found failures in: ${failed[*]} (inputs in build-fuzz/crashes/)"
  exit 1
fi
