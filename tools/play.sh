#!/usr/bin/env bash
# Plays the game: in a window when a display is there, otherwise the demo script headless,
# with its screenshots in a folder it names.
set -u
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/varnique"
fi
shots="$build/demo-shots"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
echo "varnique: no display here, so the demo plays headless; its screenshots go to $shots"
"$build/varnique" --headless --data "$data" --script "$here/demo.script" --shots "$shots"
