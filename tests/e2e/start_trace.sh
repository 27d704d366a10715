#!/usr/bin/env bash
# With QUORVANE_TRACE_START set, the saver tells on standard error, once,
# where its start-up went: each step up to the first picture on the screen,
# and the work of each kind done across them. Traced, it runs as ever: a
# key still ends it. Without the switch it says nothing.
set -u
program=$1
source "$(dirname "$0")/saver_session.sh"

QUORVANE_TRACE_START=1 start_saver
for step in "main" "Qt started" "saver's parts composed" "first DrawAll" "window made and shown" "first put"; do
  grep -q "^ *[0-9.]* *+[0-9.]* *\[ *[0-9.]*\]  $step\$" "$work/stderr" || fail "the trace has no step \"$step\""
done
grep -q "^  before them *\[ *[0-9.]*\]  loading and linking the libraries$" "$work/stderr" ||
  fail "the trace does not tell the time before the program's static objects"
for kind in fontconfig profile "JPEG decode" surface; do
  grep "^  of that:" "$work/stderr" | grep -q "[ ,]$kind [0-9.]* ms ([0-9]*)" || fail "the trace does not add up \"$kind\""
done
sleep 1
[ "$(grep -c "start-up" "$work/stderr")" -eq 1 ] || fail "the trace is not told exactly once"
xdotool key space
expect_end "a key press"

start_saver
sleep 1
[ ! -s "$work/stderr" ] || fail "without the switch the saver writes to standard error"
xdotool key space
expect_end "a key press"
echo "passed"
