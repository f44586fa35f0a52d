#!/bin/sh
# SIGTERM ends the game in a real window on a virtual display, at once and with status 143.
set -u
game=$1
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is missing (Debian package xvfb)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"
env -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x800x24" sh -c '
  "$1" --data "$2/data" >"$2/out" 2>"$2/err" &
  pid=$!
  n=0
  while [ $n -lt 600 ] && ! grep -q "Creating Menu" "$2/err" 2>/dev/null; do sleep 0.1; n=$((n + 1)); done
  sleep 1
  kill -TERM $pid
  n=0
  while kill -0 $pid 2>/dev/null && [ $n -lt 100 ]; do sleep 0.1; n=$((n + 1)); done
  if kill -0 $pid 2>/dev/null; then
    kill -KILL $pid
    echo hung >"$2/status"
  else
    wait $pid
    echo $? >"$2/status"
  fi
' sh "$game" "$work"
status=$(cat "$work/status" 2>/dev/null || echo none)
if [ "$status" != 143 ] || ! grep -q 'video driver x11' "$work/err" || ! grep -q '^info: stopped by signal 15' "$work/err"; then
  echo "status $status"
  grep -v '^info: Creating' "$work/err"
  exit 1
fi
echo "a window stopped by SIGTERM"
