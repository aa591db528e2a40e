#!/usr/bin/env bash
# Runs every test program of a build whole, once, in one process each, as a developer does with a
# filter: ctest runs each test in a process of its own, so a test that leaves something behind for
# the next (a registered function, a global pointer) shows only here.
#   scripts/whole_tests.sh [BUILD_DIR]    default build-asan
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build-asan}" && pwd)"
export PLINKAR_BACKEND=headless PLINKAR_TEST_DIST="$build/dist" PLINKAR_SOURCE_DIR="$root"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
logs="$build/whole-tests"
rm -rf "$logs" && mkdir -p "$logs"
# Known to fail when run whole, to be mended where the fault lies, then taken off this list
# (with a line here saying why each one is on it).
known=()
programs=()
# The longest first, so that the others run beside them and the whole takes little more than they do.
for program in "$build"/tests/autopilot_tests "$build"/tests/e2e_tests "$build"/tests/*; do
  [[ " ${programs[*]} " == *" $program "* ]] && continue
  [[ -f $program && -x $program ]] || continue
  # Only the test programs (they take GoogleTest's main); the helpers and hand-run tools beside
  # them are not tests.
  grep -q -a -F gtest_main.cc "$program" || continue
  if [[ " ${known[*]} " == *" $(basename "$program") "* ]]; then
    echo "known  $(basename "$program") (not run whole: see the list above)"
    continue
  fi
  programs+=("$program")
done
run_one() {
  local program=$1 log=$2/$(basename "$1").log
  if (cd "$2" && timeout 600 "$program" --gtest_brief=1 >"$log" 2>&1); then
    echo "ok     $(basename "$program")"
  else
    echo "FAILED $(basename "$program") (see $log)"
    return 1
  fi
}
export -f run_one
printf '%s\n' "${programs[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run_one "$1" "$2"' _ {} "$logs" || {
  echo "a test program fails when run whole in one process"
  exit 1
}
echo "${#programs[@]} test programs pass when run whole"
