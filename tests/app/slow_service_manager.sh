#!/bin/sh
# A window with the reminder's consent, on a desktop whose service manager does not answer: the
# first frame shows, the game plays and quits, and SIGTERM ends it; none of it waits for the
# service manager. One that answers gets the reminder at the start and again at the end.
set -u
game=$1
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is missing (Debian package xvfb)"; exit 1; }
work=$(mktemp -d)
mkdir "$work/bin"
# The stand-ins record how they were called; systemctl answers after $ANSWER_AFTER seconds.
cat >"$work/bin/systemctl" <<'FAKE'
#!/bin/sh
echo $$ >>"$FAKE_DIR/pids"
echo "systemctl $*" >>"$FAKE_DIR/calls"
[ "$ANSWER_AFTER" = 0 ] && exit 5
exec sleep "$ANSWER_AFTER"
FAKE
printf '#!/bin/sh\necho "systemd-run $*" >>"$FAKE_DIR/calls"\n' >"$work/bin/systemd-run"
printf '#!/bin/sh\n' >"$work/bin/notify-send"
chmod +x "$work/bin/"*
printf 'frames 10\n' >"$work/play.script"
cleanup() {
  [ -f "$work/pids" ] && xargs kill 2>/dev/null <"$work/pids"
  rm -rf "$work"
}
trap cleanup EXIT

# play ANSWER_AFTER [SCRIPT]: the game in a window on a fresh folder with consent; writes
# $work/status (its status, or "hung") and leaves its log in $work/err.
play() {
  rm -rf "$work/data" "$work/calls" "$work/shown" "$work/status"
  mkdir "$work/data"
  printf 'varnique-settings 1\nint ADS_ENABLED 1\n' >"$work/data/settings.txt"
  env -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy PATH="$work/bin:$PATH" FAKE_DIR="$work" ANSWER_AFTER="$1" \
    xvfb-run -a -s "-screen 0 1280x800x24" sh -c '
    work=$1
    shift
    "$@" >"$work/out" 2>"$work/err" &
    pid=$!
    if [ -z "$SCRIPT" ]; then
      n=0
      while [ $n -lt 600 ] && [ ! -s "$work/shown" ]; do sleep 0.1; n=$((n + 1)); done
      kill -TERM $pid
    fi
    n=0
    while kill -0 $pid 2>/dev/null && [ $n -lt 600 ]; do sleep 0.1; n=$((n + 1)); done
    if kill -0 $pid 2>/dev/null; then
      kill -KILL $pid
      echo hung >"$work/status"
    else
      wait $pid
      echo $? >"$work/status"
    fi
  ' sh "$work" "$game" --data "$work/data" --note-first-frame "$work/shown" ${2:+--script "$2"}
}
fail() {
  echo "$1 (status $(cat "$work/status" 2>/dev/null || echo none))"
  grep -v '^info: Creating' "$work/err"
  exit 1
}

SCRIPT=$work/play.script
export SCRIPT
play 0 "$SCRIPT"
[ "$(cat "$work/status")" = 0 ] || fail "a service manager that answers"
[ "$(grep -c '^systemctl --user stop varnique-reminder.timer$' "$work/calls")" = 2 ] &&
  [ "$(grep -c '^systemd-run .*--on-active=28800s notify-send' "$work/calls")" = 2 ] ||
  fail "the reminder was not handed over at the start and the end: $(cat "$work/calls")"

play 600 "$SCRIPT"
[ "$(cat "$work/status")" = 0 ] && [ -s "$work/shown" ] || fail "a service manager that does not answer held the game"

SCRIPT=
play 600
[ "$(cat "$work/status")" = 143 ] && grep -q 'video driver x11' "$work/err" || fail "SIGTERM waited for the service manager"
echo "never held by the service manager"
