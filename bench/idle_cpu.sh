#!/usr/bin/env bash
# The CPU share of the game sitting on its first screen in a window under a virtual X server:
# the whole process and each of its threads, sampled over a few seconds once it has settled.
# Arguments: the program folder (build/dist), the seconds to sample (default 5).
# A measurement to run by hand (bash bench/idle_cpu.sh build/dist), not a test.
set -euo pipefail
dist=$(cd "$1" && pwd) seconds=${2:-5}
source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/xvfb_session.sh"
xvfb_require_tools
xvfb_make_work
# The loader's folder is where its file is: a copy of it, and links to the rest.
cp "$dist/plinkar2" "$work/"
for f in Game.so libplatform.so Data; do ln -s "$dist/$f" "$work/$f"; done
xvfb_start
xvfb_run_program
sleep 3
hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "$1"; }
declare -A before names
for t in /proc/$ppid/task/*; do
  id=${t##*/}; before[$id]=$(ticks "$t/stat"); names[$id]=$(cat "$t/comm")
done
total0=$(ticks /proc/$ppid/stat)
sleep "$seconds"
total1=$(ticks /proc/$ppid/stat)
echo "process: $(( (total1 - total0) * 100 / (hz * seconds) ))% of one core over ${seconds} s"
for t in /proc/$ppid/task/*; do
  id=${t##*/}; [[ -n ${before[$id]:-} ]] || continue
  now=$(ticks "$t/stat")
  echo "  thread $id (${names[$id]}): $(( (now - ${before[$id]}) * 100 / (hz * seconds) ))%"
done
