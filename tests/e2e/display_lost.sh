#!/usr/bin/env bash
# Starts `quorvane s` (or, with "c", the settings dialog; with "helper" and
# a helper program, one that leaves the finding to Xlib, xlib_flush, or to
# the saver's grab check, grab_check) on a fresh X server and kills the
# server under it, as a logout or a server restart would: the program ends
# at once with status 1 and a one-line message saying the server went,
# never with a crash.
set -u
program=$1
mode=$2
source "$(dirname "$0")/saver_session.sh"

if [ "$mode" = s ]; then
  start_saver
elif [ "$mode" = helper ]; then
  "$3" >"$work/stdout" 2>"$work/stderr" &
  saver=$!
  poll 10 grep -q . "$work/stdout" || fail "the helper does not connect"
else
  "$program" c 2>"$work/stderr" &
  saver=$!
  poll 10 shows_window "The Quorvane Screensaver Settings" || fail "the settings dialog does not show"
fi

kill "$x_server"
expect_one_line_failure "$saver" "when its display went away"
grep -q "X11 server" "$work/stderr" || fail "the program's line is not of the server gone: $(cat "$work/stderr")"
echo "passed"
