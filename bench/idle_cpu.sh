#!/usr/bin/env bash
# The game on a virtual X server (1024 x 768, no GPU): the CPU share of one core that the whole
# process takes on the main menu and then in a level in play (the idle menu's demo), and what
# reached the window meanwhile, from the presenter's frame trace: frames handed over and shown a
# second, frames drawn for nothing, and the share of the ball's visible moves that are a double
# step (two shown frames two steps apart: 16 px at speed 8).
# Arguments: the program folder (build/dist), the seconds to sample the level (default 20; the
# menu gets at most 14, as its demos begin some 20 s after the start), and
# "window" (default) or "fullscreen". PLINKAR_PRESENT=renderer or =surface in the environment
# takes that way to the window whatever the machine has; BITS=16 asks full screen for 16 bits.
# A measurement to run by hand (bash bench/idle_cpu.sh build/dist), not a test.
set -euo pipefail
dist=$(cd "$1" && pwd) seconds=${2:-20} mode=${3:-window}
source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/xvfb_session.sh"
xvfb_require_tools
xvfb_make_work
# The loader's folder is where its file is: a copy of it, and links to the rest.
cp "$dist/plinkar2" "$work/"
for f in Game.so libplatform.so Data; do ln -s "$dist/$f" "$work/$f"; done
windowed=1
[[ $mode == fullscreen ]] && windowed=0
printf 'Ask_Fullscreen 0\r\nWindowed_Mode %s\r\n' "$windowed" >"$work/game.cfg"
# BITS=16 (or 32) asks full screen for that depth.
[[ -n ${BITS:-} ]] && printf 'Bits_Per_Pixel %s\r\n' "$BITS" >>"$work/game.cfg"
export PLINKAR_FRAME_TRACE="$work/trace.txt"
: >"$work/trace.txt"  # a build without the trace leaves it empty
xvfb_start
xvfb_run_program
hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "$1"; }
wait_log() {
  local _
  for _ in $(seq 900); do grep -q "$1" "$work/log.txt" 2>/dev/null && return; sleep 0.1; done
  echo "never logged: $1"; exit 1
}

# Samples the process for the seconds given and reports under the heading NAME.
# Samples the process for SECS seconds and reports under the heading NAME, with the screens
# shown meanwhile.
sample() {
  local name=$1 secs=$2 total0 total1 from to log0
  total0=$(ticks /proc/$ppid/stat); from=$(wc -l <"$work/trace.txt"); log0=$(wc -l <"$work/log.txt")
  sleep "$secs"
  total1=$(ticks /proc/$ppid/stat); to=$(wc -l <"$work/trace.txt")
  echo "$name: $(( (total1 - total0) * 100 / (hz * secs) ))% of one core over ${secs} s (load $(cut -d' ' -f1-3 /proc/loadavg))"
  local shown
  shown=$(tail -n +"$((log0 + 1))" "$work/log.txt" | grep -o '[A-Za-z-]* screen shown\.' | tr '\n' ' ' || true)
  [[ -z $shown ]] || echo "  meanwhile: $shown"
  sed -n "$((from + 1)),${to}p" "$work/trace.txt" | awk '
    $1 == "h" { ++handed; h[$3] = 1; if (nh++ && $3 == lastH) ++again; lastH = $3; if (!t0) t0 = $2; t1 = $2 }
    $1 == "s" { ++shown; s[$3] = 1; if (!ns || $3 < lo) lo = $3; if (!ns || $3 > hi) hi = $3
                if (ns++) { d = $3 - lastS; ++moves; if (d == 1) ++one; else if (d == 2) ++two; else if (d > 2) ++more; else ++still }
                lastS = $3; if (!t0) t0 = $2; t1 = $2 }
    END {
      span = (t1 - t0) / 1e6; if (span <= 0) span = 1
      for (k in h) if (k + 0 >= lo && k + 0 <= hi && !(k in s)) ++never
      printf "  frames a second: %.1f handed over, %.1f shown; %d drawn and never shown, %d drawn again over the same step\n",
             handed / span, shown / span, never, again
      if (moves) printf "  steps between shown frames, of %d: one %d, two %d (%.2f%%), more %d, none %d\n",
                        moves, one, two, 100 * two / moves, more, still
    }'
}

wait_log "Main menu screen shown."
sleep 1
sample "menu" $(( seconds < 14 ? seconds : 14 ))
# Left alone, the menu plays its demos: a level in play.
wait_log "Map loaded: "
sleep 2
sample "level in play (demo)" "$seconds"
grep -m1 "Frames reach the window through: " "$work/log.txt" | sed "s/^.*Frames/Frames/" || true
