#!/bin/sh
# A storm of random touches on a fresh data folder: fails on a non-zero status, an error line,
# anything written outside the data folder, or a screen of REACH that none of its storms reached.
# SEED may list several seeds (11,12,13): they play in turn on fresh folders until every screen of
# REACH was reached, so the test asks that random play gets everywhere, not what one walk does.
# Usage: storm.sh GAME EVENTS SEED[,SEED...] WxH [REACH...]
set -u
game=$1
events=$2
seeds=$3
size=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
reached=""
for seed in $(echo "$seeds" | tr ',' ' '); do
  rm -rf "$work/data" "$work/cwd"
  mkdir "$work/data" "$work/cwd"
  (cd "$work/cwd" && "$game" --headless --data "$work/data" --storm "$events" --seed "$seed" --size "$size") \
    >"$work/out" 2>"$work/err"
  status=$?
  cat "$work/out"
  if [ $status -ne 0 ] || grep -q '^error: ' "$work/err" || [ -n "$(ls -A "$work/cwd")" ]; then
    echo "seed $seed: status $status"
    grep -v '^info: ' "$work/err" | tail -20
    exit 1
  fi
  reached="$reached $(grep '^storm:' "$work/out" | sed 's/.*screens://')"
  missing=""
  for screen in "$@"; do
    case " $reached " in
      *" $screen "*) ;;
      *) missing="$missing $screen" ;;
    esac
  done
  [ -z "$missing" ] && exit 0
done
echo "the storms never reached$missing"
exit 1
