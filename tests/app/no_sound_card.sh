#!/bin/sh
# Plays in a window on a virtual display with a sound card that does not exist: the game goes on
# silently, and every line it writes keeps the log's format (the sound library's own lines too).
set -u
game=$1
script=$2
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is missing (Debian package xvfb)"; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
env -u WAYLAND_DISPLAY SDL_AUDIODRIVER=alsa ALSA_CARD=NoSuchCard xvfb-run -a -s "-screen 0 1280x800x24" \
  "$game" --data "$data" --script "$script" --shots "$data/shots" >"$data/out" 2>"$data/err"
status=$?
stray=$(grep -Ev '^(info|warning|error): |^varnique: ' "$data/err")
if [ $status -ne 0 ] || [ -n "$stray" ] || ! grep -q '^warning: audio: no audio device' "$data/err"; then
  echo "status $status"
  grep -v '^info: Creating' "$data/err"
  exit 1
fi
echo "played silently, every line in the log's format"
