#!/usr/bin/env bash
# Ends a running `quorvane s` with the signal the second argument names
# (TERM or HUP): the saver ends at once with the shell's status for that
# signal (143 or 129), its shared memory goes with it, and its grab too: the
# next saver starts, and a key ends that one.
set -u
program=$1
signal=$2
source "$(dirname "$0")/saver_session.sh"

start_saver
first=$saver
kill "-$signal" "$saver"
ends_soon "$saver" || fail "the saver is still running after SIG$signal"
wait "$saver"
status=$?
expected=$((128 + $(kill -l "$signal")))
[ "$status" -eq "$expected" ] || fail "the saver ended with status $status after SIG$signal, not $expected"
# Segments the saver made, by the process that made them.
ipcs -m -p | awk -v pid="$first" '$3 == pid { found = 1 } END { exit !found }' &&
  fail "the saver's shared memory outlives it"

start_saver
xdotool key space
expect_end "a key press, after the saver before it ended on SIG$signal"
echo "passed"
