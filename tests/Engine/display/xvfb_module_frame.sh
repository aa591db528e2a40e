#!/usr/bin/env bash
# The real program on SDL under a virtual X server: the module sets up its display full screen at
# 16 bits and draws frames; the frame rate, drawn in font 0 at the top left, must reach the screen.
# Arguments: the program folder, where to put the screenshot.
set -euo pipefail
dist=$(cd "$1" && pwd) shots=$2
for tool in Xvfb xwd convert; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done
[[ -f $dist/Data/Text/fonts.txt && -f $dist/Game.so ]] || { echo "the program or its data is not built"; exit 77; }
mkdir -p "$shots"
work=$(mktemp -d)
xpid="" ppid=""
cleanup() {
  [[ -n $ppid ]] && kill -9 "$ppid" 2>/dev/null || true
  [[ -n $xpid ]] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cp "$dist/plinkar2" "$work/"
ln -s "$dist/libplatform.so" "$work/libplatform.so"
ln -s "$dist/Game.so" "$work/Game.so"
ln -s "$dist/Data" "$work/Data"
printf 'Windowed_Mode 0\r\nAsk_Fullscreen 0\r\nShow_Fps 1\r\nUse_d3d 0\r\nBits_Per_Pixel 16\r\n' >"$work/game.cfg"

Xvfb -displayfd 3 -screen 0 1024x768x24 -br -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xpid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { echo "Xvfb did not start"; exit 1; }
display=":$(tr -d '\n' <"$work/display")"

(cd "$work" && exec env DISPLAY="$display" PLINKAR_BACKEND=sdl PLINKAR_RUNTIME_DIR="$work" \
   SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
   ./plinkar2 >"$work/out.txt" 2>&1) &
ppid=$!
for _ in $(seq 200); do grep -q "======= Main Loop =======" "$work/log.txt" 2>/dev/null && break; sleep 0.1; done
grep -q "======= Main Loop =======" "$work/log.txt" || { echo "no main loop"; cat "$work/log.txt" "$work/out.txt"; exit 1; }
for line in "Display mode set: 800x600,16" "565 mode." "DirectDraw initialized successful."; do
  grep -qF "$line" "$work/log.txt" || { echo "log lacks: $line"; cat "$work/log.txt"; exit 1; }
done

# The picture is scaled from 800 x 600 to the 1024 x 768 screen: "fps:" lies in the top-left corner.
shot="$shots/module_frame.png"
found=0
for _ in $(seq 20); do
  xwd -root -display "$display" -silent | convert xwd:- "png:$shot"
  bright=$(convert "$shot" -crop 80x30+0+0 -colorspace gray -format "%[fx:maxima]" info:)
  if awk -v b="$bright" 'BEGIN { exit !(b > 0.6) }'; then found=1; break; fi
  sleep 0.5
done
((found)) || { echo "no frame-rate text at the top left; screenshot in $shot"; exit 1; }
echo "module frame shown; screenshot in $shot"
