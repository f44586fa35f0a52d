#!/usr/bin/env bash
# Plays the game: in a window when a display is there, otherwise the demo script headless (a whole
# round from a first start), with a picture of every step in BUILD/demo-shots/.
set -u
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/varnique"
fi
shots="$build/demo-shots"
rm -rf "$shots"
mkdir -p "$shots"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
echo "varnique: no display here, so the demo plays a round headless; its pictures go to $shots/"
if "$build/varnique" --headless --data "$data" --script "$here/demo.script" --shots "$shots" \
     >"$shots/output.txt" 2>"$shots/log.txt"; then
  echo "varnique: the demo played a whole round: $(ls "$shots"/*.png | wc -l) pictures, the log in $shots/log.txt"
else
  status=$?
  grep -v '^info: ' "$shots/log.txt" >&2
  exit $status
fi
