#!/bin/sh
# SIGTERM at any moment of a headless start ends the run with status 143, never swallowed.
set -u
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for delay in 0.005 0.02 0.04 0.07 0.12 0.25; do
  rm -rf "$work/data"
  # Long enough that a run which swallowed the signal is still playing when it is looked at.
  "$game" --headless --data "$work/data" --seconds 36000 >"$work/out" 2>"$work/err" &
  pid=$!
  sleep "$delay"
  kill -TERM $pid
  n=0
  while kill -0 $pid 2>/dev/null && [ $n -lt 100 ]; do sleep 0.1; n=$((n + 1)); done
  if kill -0 $pid 2>/dev/null; then
    kill -KILL $pid
    wait $pid
    echo "SIGTERM after ${delay}s: swallowed, the run went on"
    failed=1
    continue
  fi
  wait $pid
  status=$?
  if [ $status -ne 143 ]; then
    echo "SIGTERM after ${delay}s: status $status"
    grep -v '^info: ' "$work/err" | tail -5
    failed=1
  fi
done
[ $failed -eq 0 ] && echo "stopped at every moment of the start"
exit $failed
