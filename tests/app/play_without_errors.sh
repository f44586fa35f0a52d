#!/bin/sh
# Plays a script on a fresh data folder; fails on a non-zero status or any error line.
set -u
game=$1
script=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --data "$data" --script "$script" --shots "$data/shots" >"$data/out" 2>"$data/err"
status=$?
if [ $status -ne 0 ] || grep -q '^error: ' "$data/err"; then
  echo "status $status"
  grep -v '^info: ' "$data/err"
  exit 1
fi
echo "played $(grep -c . "$script") lines"
