#!/usr/bin/env bash
# Runs every benchmark of the Release build once, briefly (BENCH_MIN_TIME seconds a row,
# default 0.01), so that they keep building and running; a row whose two sides disagree
# (or that cannot set up) reports an error, and that fails the run. The figures of so short
# a run mean nothing: run a benchmark alone, longer, to measure.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
min_time=${BENCH_MIN_TIME:-0.01}
status=0
for bench in "$root"/build/bench/*; do
  [[ -f $bench && -x $bench ]] || continue
  name=$(basename "$bench")
  if ! out=$("$bench" --benchmark_min_time="$min_time" 2>&1); then
    echo "$name: failed"; echo "$out" | tail -20; status=1; continue
  fi
  if grep -q "ERROR OCCURRED" <<<"$out"; then
    echo "$name: a row reported an error"; grep "ERROR OCCURRED" <<<"$out"; status=1; continue
  fi
  echo "$name: $(grep -c '^[A-Za-z_<>/:0-9.,]* *[0-9.]* [mun]*s ' <<<"$out") rows"
done
exit $status
