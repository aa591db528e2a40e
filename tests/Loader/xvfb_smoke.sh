#!/usr/bin/env bash
# Smoke test on a real display: the loader starts on SDL under a virtual X server,
# its loading plate appears centred on the screen, a screenshot is taken, and a
# termination request closes it cleanly through the window's close.
# Arguments: the program folder, the test modules' folder, where to put the screenshots,
# and the presentation check program.
set -euo pipefail
dist=$1 modules=$2 shots=$3 check=${4:-}
for tool in Xvfb xwd convert; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done
mkdir -p "$shots"
work=$(mktemp -d)
xpid="" ppid=""
cleanup() {
  [[ -n $ppid ]] && kill -9 "$ppid" 2>/dev/null || true
  [[ -n $xpid ]] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The program folder: a copy of the loader (its folder is where its file is),
# the platform library, and a module that leaves the plate up.
cp "$dist/plinkar2" "$work/"
ln -s "$dist/libplatform.so" "$work/libplatform.so"
cp "$modules/RecordModule.so" "$work/Game.so"

# A free display, chosen by the server itself; a black root for clean pixels.
Xvfb -displayfd 3 -screen 0 1024x768x24 -br -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xpid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
display=":$(tr -d '\n' <"$work/display")"

(cd "$work" && exec env DISPLAY="$display" PLINKAR_BACKEND=sdl PLINKAR_RUNTIME_DIR="$work" \
   SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
   ./plinkar2 >"$work/out.txt" 2>&1) &
ppid=$!
for _ in $(seq 200); do grep -q "======= Main Loop =======" "$work/log.txt" 2>/dev/null && break; sleep 0.1; done
grep -q "======= Main Loop =======" "$work/log.txt" || { echo "no main loop"; cat "$work/log.txt" "$work/out.txt"; exit 1; }
sleep 1  # the render thread shows the plate

shot="$shots/loader_plate.png"
xwd -root -display "$display" -silent | convert xwd:- "png:$shot"
pixel() { convert "$shot" -format "%[pixel:p{$1,$2}]" info:; }
# The plate's top-left corner is at (1024 / 2 - 52, 768 / 2 - 15) = (460, 369).
expect() {
  local got; got=$(pixel "$1" "$2")
  [[ $got == "$3" ]] || { echo "pixel ($1,$2): $got, wanted $3"; exit 1; }
}
expect 460 369 "srgb(208,212,232)"  # the plate's frame, top left
expect 564 398 "srgb(208,212,232)"  # and bottom right
expect 474 387 "srgb(255,255,255)"  # the ball
expect 459 369 "srgb(0,0,0)"        # the screen beside it
expect 10 10 "srgb(0,0,0)"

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
# Frames from two threads while the window changes, then a known picture full
# screen: red left half, blue right half, the pointer warped to its centre.
(exec env DISPLAY="$display" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
   "$check" "$work" >"$work/check.txt" 2>&1) &
ppid=$!
for _ in $(seq 300); do [[ -e $work/ready ]] && break; sleep 0.1; done
[[ -e $work/ready ]] || { echo "check not ready"; cat "$work/check.txt"; exit 1; }
shot="$shots/fullscreen.png"
xwd -root -display "$display" -silent | convert xwd:- "png:$shot"
touch "$work/done"
status=0
wait "$ppid" || status=$?
ppid=""
cat "$work/check.txt"
[[ $status -eq 0 ]] || { echo "check exit code $status"; exit 1; }
expect 100 384 "srgb(255,0,0)"
expect 923 384 "srgb(0,0,255)"
expect 256 10 "srgb(255,0,0)"
expect 768 757 "srgb(0,0,255)"
grep -qx "pointer at 512,384" "$work/check.txt" || { echo "pointer not warped to the centre"; exit 1; }
echo "frames from two threads shown; full screen scaled; screenshot in $shot"
