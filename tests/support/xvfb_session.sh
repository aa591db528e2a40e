# What the tests on a real display share, sourced by them: a work folder removed at exit, a
# virtual X server on a display it picks itself, and the program started there on SDL.
# Sets: work (the folder), display (":N"), xpid and ppid (the server's and the program's ids).

# Every tool the screenshots need, or the test fails saying which is missing.
xvfb_require_tools() {
  local tool
  for tool in Xvfb xwd convert; do
    command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
  done
}

# The work folder; at exit the program and the server are stopped and the folder goes.
xvfb_make_work() {
  work=$(mktemp -d)
  xpid="" ppid=""
  trap xvfb_cleanup EXIT
}

xvfb_cleanup() {
  [[ -n $ppid ]] && kill -9 "$ppid" 2>/dev/null || true
  [[ -n $xpid ]] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}

# The server writes the display it bound to file descriptor 3 (-displayfd), so tests running
# side by side never race for the same number; a black root for clean pixels.
xvfb_start() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -br -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xpid=$!
  local _
  for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
  [[ -s $work/display ]] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
  display=":$(tr -d '\n' <"$work/display")"
}

# The program in the work folder on that display, its log in the work folder; waits until
# the main loop has begun.
xvfb_run_program() {
  (cd "$work" && exec env DISPLAY="$display" PLINKAR_BACKEND=sdl PLINKAR_RUNTIME_DIR="$work" \
     SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
     ./plinkar2 >"$work/out.txt" 2>&1) &
  ppid=$!
  local _
  for _ in $(seq 200); do grep -q "======= Main Loop =======" "$work/log.txt" 2>/dev/null && break; sleep 0.1; done
  grep -q "======= Main Loop =======" "$work/log.txt" || { echo "no main loop"; cat "$work/log.txt" "$work/out.txt"; exit 1; }
}
