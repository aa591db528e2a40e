#!/usr/bin/env bash
# Smoke test on a real display: the loader starts on SDL under a virtual X server,
# its loading plate appears centred on the screen, a screenshot is taken, and a
# termination request closes it cleanly through the window's close.
# Arguments: the program folder, the test modules' folder, where to put the screenshots,
# and the presentation check program.
set -euo pipefail
dist=$1 modules=$2 shots=$3 check=${4:-}
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb_session.sh"
xvfb_require_tools
mkdir -p "$shots"
xvfb_make_work

# The program folder: a copy of the loader (its folder is where its file is),
# the platform library, and a module that leaves the plate up.
cp "$dist/plinkar2" "$work/"
ln -s "$dist/libplatform.so" "$work/libplatform.so"
cp "$modules/RecordModule.so" "$work/Game.so"

xvfb_start

xvfb_run_program
pixel() { convert "$shot" -format "%[pixel:p{$1,$2}]" info:; }
# Takes screenshots until every "x y colour" triple matches (the render thread
# may still be starting), up to about 10 seconds.
shoot_until() {
  local try ok x y want got
  for try in $(seq 20); do
    xwd -root -display "$display" -silent | convert xwd:- "png:$shot"
    ok=1
    local args=("$@") i
    for ((i = 0; i < ${#args[@]}; i += 3)); do
      x=${args[i]} y=${args[i+1]} want=${args[i+2]}
      got=$(pixel "$x" "$y")
      if [[ $got != "$want" ]]; then ok=0; last="pixel ($x,$y): $got, wanted $want"; break; fi
    done
    ((ok)) && return 0
    sleep 0.5
  done
  echo "$last"
  return 1
}

shot="$shots/loader_plate.png"
# The plate's top-left corner is at (1024 / 2 - 52, 768 / 2 - 15) = (460, 369).
shoot_until \
  460 369 "srgb(208,212,232)" \
  564 398 "srgb(208,212,232)" \
  474 387 "srgb(255,255,255)" \
  459 369 "srgb(0,0,0)" \
  10 10 "srgb(0,0,0)" || exit 1

kill -TERM "$ppid"
status=0
wait "$ppid" || status=$?
ppid=""
[[ $status -eq 0 ]] || { echo "exit code $status"; cat "$work/out.txt"; exit 1; }
for line in "======= got WM_CLOSE =======" "======= End of WinMain ======="; do
  grep -qF "$line" "$work/log.txt" || { echo "log lacks: $line"; cat "$work/log.txt"; exit 1; }
done
echo "plate shown and closed; screenshot in $shot"

[[ -n $check ]] || exit 0
# Frames from two threads while the window changes, then a known 400 x 600 picture
# full screen: scaled to 512 x 768 between black bars, red left half, blue right
# half, the pointer warped to its centre.
# Both ways to the window: the window's own surface, taken without a GPU, and the renderer.
check_way() {
  local way=$1 want=$2
  rm -f "$work/ready" "$work/done"
  (exec env DISPLAY="$display" PLINKAR_PRESENT="$way" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
     "$check" "$work" >"$work/check.txt" 2>&1) &
  ppid=$!
  for _ in $(seq 300); do [[ -e $work/ready ]] || ! kill -0 "$ppid" 2>/dev/null && break; sleep 0.1; done
  [[ -e $work/ready ]] || { echo "check not ready"; cat "$work/check.txt"; exit 1; }
  shot="$shots/fullscreen_${way:-chosen}.png"
  shoot_until 100 384 "srgb(0,0,0)" 300 384 "srgb(255,0,0)" 700 384 "srgb(0,0,255)" 923 384 "srgb(0,0,0)" \
    260 2 "srgb(255,0,0)" 764 765 "srgb(0,0,255)" 250 2 "srgb(0,0,0)" 770 765 "srgb(0,0,0)" \
    || { touch "$work/done"; cat "$work/check.txt"; exit 1; }
  touch "$work/done"
  status=0
  wait "$ppid" || status=$?
  ppid=""
  cat "$work/check.txt"
  [[ $status -eq 0 ]] || { echo "check exit code $status"; exit 1; }
  grep -qx "pointer at 512,384" "$work/check.txt" || { echo "pointer not warped to the centre"; exit 1; }
  grep -q "^way: $want" "$work/check.txt" || { echo "not presented through the $want"; exit 1; }
  echo "frames from two threads shown through the $want; full screen scaled; screenshot in $shot"
}
# A virtual X server has no GPU: its OpenGL draws in software, so the window surface is chosen.
check_way "" "window surface"
check_way renderer "accelerated renderer"

