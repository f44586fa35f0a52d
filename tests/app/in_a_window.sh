#!/bin/sh
# Plays a script in a real window on a virtual display; checks that it was a window.
set -u
game=$1
script=$2
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is missing (Debian package xvfb)"; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
env -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x800x24" \
  "$game" --data "$data" --script "$script" --shots "$data/shots" >"$data/out" 2>"$data/err"
status=$?
if [ $status -ne 0 ] || ! grep -q 'video driver x11' "$data/err" || [ ! -s "$data/shots/window.png" ]; then
  echo "status $status"
  grep -v '^info: Creating' "$data/err"
  exit 1
fi
echo "played in a window"
