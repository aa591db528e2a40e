#!/usr/bin/env bash
# The game on a real display whose window system goes away (the session ends, the server
# dies): the process ends by itself within a few seconds instead of hanging at its exit.
# Argument: the program folder.
set -euo pipefail
dist=$1
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb_session.sh"
xvfb_require_tools
xvfb_make_work
cp -r "$dist/." "$work/"
printf 'ask_fullscreen 0\r\nwindowed_mode 1\r\n' >"$work/game.cfg"
xvfb_start
xvfb_run_program
sleep 7  # into the main menu
kill "$xpid"
wait "$xpid" 2>/dev/null || true
xpid=""
for _ in $(seq 100); do kill -0 "$ppid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$ppid" 2>/dev/null; then
  echo "the program still runs 10 s after its display went away"
  tail -5 "$work/log.txt"
  exit 1
fi
ppid=""
echo "the program ended when its display went away"
