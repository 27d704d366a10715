#!/usr/bin/env bash
# A second `quorvane s` while one runs ends at once with status 0 and shows
# nothing; after the first was killed outright, the next one starts as usual
# and a key still ends it.
set -u
program=$1
source "$(dirname "$0")/saver_session.sh"
start_saver

windows() { xdotool search --onlyvisible --class quorvane 2>/dev/null | wc -l; }
shown=$(windows)
[ "$shown" -ge 1 ] || fail "the first saver shows no window"

# The same display, named as it stands, with its screen number and through
# the X library's name for the local socket.
for display in "$DISPLAY" "$DISPLAY.0" "unix$DISPLAY"; do
  DISPLAY=$display "$program" s &
  second=$!
  ends_soon "$second" || { kill "$second"; fail "a second saver on $display is still running"; }
  wait "$second"
  status=$?
  [ "$status" -eq 0 ] || fail "the second saver on $display ended with status $status"
  [ "$(windows)" -eq "$shown" ] || fail "the second saver on $display showed a window"
done

kill -KILL "$saver"
wait "$saver" 2>/dev/null
poll 5 eval '[ "$(windows)" -eq 0 ]' || fail "the killed saver's window stays"
start_saver

xdotool key space
expect_end "a key press"
echo "passed"
