#!/usr/bin/env bash
# Makes the README's pictures: the game itself, headless, takes its own screenshots of the main
# menu, the level screen and a level in play (tools/shots); ImageMagick turns them into PNG files
# in docs/pictures.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release --target data shots
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
build/tools/bin/shots build/dist/Data "$tmp"
mkdir -p docs/pictures
for name in main_menu level_screen in_play; do
  convert "$tmp/$name.bmp" -strip "docs/pictures/$name.png"
done
echo "docs/pictures: main_menu.png level_screen.png in_play.png"
