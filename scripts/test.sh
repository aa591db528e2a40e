#!/usr/bin/env bash
# Sets up, builds and runs every test: the Release build, then the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer, both with warnings as
# errors (a new warning stops the run), each sanitizer-built test program once more run whole in
# one process (scripts/whole_tests.sh: what one test leaves behind must not break the next), then a short run of every
# fuzz target (FUZZ_SECONDS each, default 10; 0 leaves fuzzing out). After the Release
# tests, every benchmark runs once for a moment (scripts/bench.sh), so none can rot.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
jobs=$(nproc)
for preset in release asan; do
  echo "=== $preset ==="
  cmake --preset "$preset" -DPLINKAR_WERROR=ON >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
  if [[ $preset == asan ]]; then
    echo "=== every test program whole, in one process (asan) ==="
    bash scripts/whole_tests.sh build-asan
  fi
  if [[ $preset == release ]]; then
    echo "=== benchmarks (a short run) ==="
    bash scripts/bench.sh
  fi
done
if [[ "${FUZZ_SECONDS:-10}" != 0 ]]; then
  echo "=== fuzz ==="
  bash scripts/fuzz.sh
fi
if [[ -n "${PLINKAR_TSAN:-}" ]]; then
  cmake --preset tsan >/dev/null && cmake --build --preset tsan -j "$jobs" && ctest --preset tsan -j "$jobs"
fi
