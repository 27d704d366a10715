#!/usr/bin/env bash
# A second `quorvane s` while one runs ends at once with status 0 and shows
# nothing; after the first was killed outright, the next one starts as usual
# and a key still ends it.
set -u
program=$1
SCRIPT_ARGS=("$@")
source "$(dirname "$0")/saver_session.sh"

windows() { xdotool search --onlyvisible --class quorvane 2>/dev/null | wc -l; }
shown=$(windows)
[ "$shown" -ge 1 ] || fail "the first saver shows no window"

"$program" s &
second=$!
ends_soon "$second" || { kill "$second"; fail "a second saver is still running"; }
wait "$second"
status=$?
[ "$status" -eq 0 ] || fail "the second saver ended with status $status"
[ "$(windows)" -eq "$shown" ] || fail "the second saver showed a window"

kill -KILL "$saver"
wait "$saver" 2>/dev/null
# The next saver's window must not be confused with the killed one's.
for _ in $(seq 50); do [ "$(windows)" -eq 0 ] && break; sleep 0.1; done
"$program" s &
saver=$!
wait_for_window
kill -0 "$saver" 2>/dev/null || fail "no saver starts after the first was killed"
[ "$(windows)" -ge 1 ] || fail "the saver after the killed one shows no window"

key_ends_saver
echo "passed"
