#!/usr/bin/env bash
# The real program on SDL under a virtual X server: the module sets up its display full screen at
# 16 bits and draws frames; the frame rate, drawn in font 0 at the top left, must reach the screen.
# Arguments: the program folder, where to put the screenshot.
set -euo pipefail
dist=$(cd "$1" && pwd) shots=$2
source "$(dirname "${BASH_SOURCE[0]}")/../../support/xvfb_session.sh"
xvfb_require_tools
[[ -f $dist/Data/Text/fonts.txt && -f $dist/Game.so ]] || { echo "the program or its data is not built"; exit 77; }
mkdir -p "$shots"
xvfb_make_work

cp "$dist/plinkar2" "$work/"
ln -s "$dist/libplatform.so" "$work/libplatform.so"
ln -s "$dist/Game.so" "$work/Game.so"
ln -s "$dist/Data" "$work/Data"
printf 'Windowed_Mode 0\r\nAsk_Fullscreen 0\r\nShow_Fps 1\r\nUse_d3d 0\r\nBits_Per_Pixel 16\r\n' >"$work/game.cfg"

xvfb_start

xvfb_run_program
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
