#!/usr/bin/env bash
# The first start's question on a real display with no window manager: the box opens in the
# middle of the screen and holds the keyboard, so Esc answers it No (the game plays in a window)
# and Enter answers it Yes (full screen); either way the game's window has the keyboard again and
# the game goes on to its menu.
# Arguments: the program folder, where to put the screenshot.
set -euo pipefail
dist=$1 shots=$2
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb_session.sh"
xvfb_require_tools
for tool in xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 77; }
done
mkdir -p "$shots"
xvfb_make_work
cp -r "$dist/." "$work/"
xvfb_start

for key in Escape Return; do
  rm -f "$work/log.txt" "$work/game.cfg"  # a first start every time
  (cd "$work" && exec env DISPLAY="$display" PLINKAR_BACKEND=sdl PLINKAR_RUNTIME_DIR="$work" \
     SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
     ./plinkar2 >"$work/out.txt" 2>&1) &
  ppid=$!
  # The box: a second window of the program's title beside the 105 x 30 plate.
  box=""
  for _ in $(seq 200); do
    box=$(DISPLAY="$display" xwininfo -root -tree | grep '"Plinkar 2"' | grep -v ' 105x30+' |
          grep -o '[0-9]*x[0-9]*+[0-9-]*+[0-9-]*' | head -1 || true)
    [[ -n $box ]] && break
    sleep 0.1
  done
  [[ -n $box ]] || { echo "no box came up"; cat "$work/out.txt" "$work/log.txt"; exit 1; }
  IFS='x+' read -r w h x y <<<"$box"
  cx=$((x + w / 2)) cy=$((y + h / 2))
  if ((cx < 511 || cx > 513 || cy < 383 || cy > 385)); then
    echo "the box ${w}x${h} at ($x, $y) is not centred on the 1024 x 768 screen"
    exit 1
  fi
  if [[ $key == Escape ]]; then
    sleep 0.5  # drawn
    xwd -root -display "$display" -silent | convert xwd:- "png:$shots/first_start_question.png"
    # The question's lines stand in the upper half of the box: dark ink on its light face.
    ink=$(convert "$shots/first_start_question.png" -crop "$((w - 8))x$((h / 2 - 4))+$((x + 4))+$((y + 4))" +repage \
          -colorspace gray -threshold 50% -negate -format '%[fx:round(mean*w*h)]' info:)
    if ((ink < 400)); then
      echo "the box ${w}x${h} shows no text (${ink} dark pixels where its lines stand)"
      exit 1
    fi
  fi
  DISPLAY="$display" xdotool key "$key"
  want="Windowed mode."
  [[ $key == Return ]] && want="Exclusive mode."
  for _ in $(seq 200); do grep -qF "$want" "$work/log.txt" 2>/dev/null && break; sleep 0.1; done
  grep -qF "$want" "$work/log.txt" || { echo "$key did not answer the box"; cat "$work/log.txt"; exit 1; }
  # The keyboard is back with the game's window, so the game goes on past its logo.
  for _ in $(seq 300); do grep -qF "Main menu screen shown." "$work/log.txt" 2>/dev/null && break; sleep 0.1; done
  grep -qF "Main menu screen shown." "$work/log.txt" || { echo "after $key the game stood still"; tail -5 "$work/log.txt"; exit 1; }
  kill -9 "$ppid"
  wait "$ppid" 2>/dev/null || true
  ppid=""
  echo "$key answered the box ${w}x${h} at ($x, $y): $want"
done
echo "screenshot in $shots/first_start_question.png"
