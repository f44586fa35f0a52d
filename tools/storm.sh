#!/bin/sh
# The long storm: EVENTS random touches in all, shared among six screen shapes played side by
# side, each on a fresh data folder. Usage: tools/storm.sh [EVENTS] [BUILD]
set -u
events=${1:-1000000}
build=${2:-build}
game=$(cd "$build" && pwd)/varnique
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
each=$((events / 6))
n=0
for size in 1280x720 2340x1080 2048x1536 4000x720 720x1280 1920x1080; do
  n=$((n + 1))
  # The first shape takes what does not divide evenly, so the events add up exactly.
  count=$each
  [ $n -eq 1 ] && count=$((events - 5 * each))
  mkdir -p "$work/$n/data" "$work/$n/cwd"
  (cd "$work/$n/cwd" && "$game" --headless --data "$work/$n/data" --storm "$count" --seed "$n" \
    --size "$size" >"$work/$n/out" 2>"$work/$n/err"; echo $? >"$work/$n/status") &
done
wait
failed=0
for n in 1 2 3 4 5 6; do
  status=$(cat "$work/$n/status")
  errors=$(grep -c '^error: ' "$work/$n/err")
  echo "seed $n: status $status, $errors error lines: $(cat "$work/$n/out")"
  if [ "$status" -ne 0 ] || [ "$errors" -ne 0 ] || [ -n "$(ls -A "$work/$n/cwd")" ]; then
    failed=1
    grep -v '^info: ' "$work/$n/err" | tail -5
  fi
done
[ $failed -eq 0 ] && echo "storm clean: $events events" || echo "storm FAILED"
exit $failed
