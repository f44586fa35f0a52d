#!/bin/sh
# A short storm of random touches on a fresh data folder: fails on a non-zero status, an error
# line, anything written outside the data folder, or a screen of REACH it did not reach.
# Usage: storm.sh GAME EVENTS SEED WxH [REACH...]
set -u
game=$1
events=$2
seed=$3
size=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/data" "$work/cwd"
cd "$work/cwd" || exit 1
"$game" --headless --data "$work/data" --storm "$events" --seed "$seed" --size "$size" >"$work/out" 2>"$work/err"
status=$?
cat "$work/out"
if [ $status -ne 0 ] || grep -q '^error: ' "$work/err" || [ -n "$(ls -A "$work/cwd")" ]; then
  echo "status $status"
  grep -v '^info: ' "$work/err" | tail -20
  exit 1
fi
for screen in "$@"; do
  if ! grep -q "screens:.* $screen\( \|\$\)" "$work/out"; then
    echo "the storm never reached $screen"
    exit 1
  fi
done
