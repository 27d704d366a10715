#!/usr/bin/env bash
# Starts `quorvane s` (or, with "c", the settings dialog) on a fresh X server
# and kills the server under it, as a logout or a server restart would: the
# program ends with status 1 and a one-line message, never with a crash.
set -u
program=$1
mode=$2
source "$(dirname "$0")/saver_session.sh"

if [ "$mode" = s ]; then
  start_saver
else
  "$program" c 2>"$work/stderr" &
  saver=$!
  poll 10 shows_window "The Quorvane Screensaver Settings" || fail "the settings dialog does not show"
fi

kill "$x_server"
ends_soon "$saver" || fail "the program is still running after its display went away"
wait "$saver"
status=$?
[ "$status" -eq 1 ] || fail "the program ended with status $status when its display went away"
lines=$(wc -l <"$work/stderr")
[ "$lines" -eq 1 ] || fail "the program wrote $lines lines, not one, when its display went away"
saver=
echo "passed"
