#!/usr/bin/env bash
# Sets up, builds (Release) and starts the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/dist/plinkar2 "$@"
