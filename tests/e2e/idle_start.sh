#!/usr/bin/env bash
# `quorvane --idle` with the idle start on and three seconds of wait in the
# profile: with no input the saver appears; a key ends it and the watcher goes
# on to start it again; while a program holds an inhibition over the session
# bus no saver comes, and once it lets go the saver does. A second watcher
# leaves it to the first; turned off in the profile, the watcher ends.
set -u
program=$1
peer=$2
source "$(dirname "$0")/saver_session.sh"
source "$(dirname "$0")/desktop_buses.sh"
printf '[Settings]\nIdleStart=1\nIdleSeconds=3\n' >"$profile"

xdotool mousemove 900 700
"$program" --idle 2>"$work/stderr" &
watcher=$!
at_exit+=("kill $watcher 2>/dev/null")
shows_no_saver() { ! shows_saver; }

poll 10 shows_saver || fail "no saver after three idle seconds"
xdotool key space
poll 5 shows_no_saver || fail "a key does not end the saver the watcher started"
gone "$watcher" && fail "the watcher ended with the saver"

"$program" --idle &
second=$!
ends_soon "$second" || fail "a second watcher keeps running"
wait "$second" || fail "a second watcher ends with status $?"

poll 10 shows_saver || fail "no saver after the next idle wait"
xdotool key space
poll 5 shows_no_saver || fail "a key does not end the second saver"

# The film starts as the user leaves: it holds the saver off.
coproc film { exec "$peer" inhibit; }
read -r -t 5 answer <&"${film[0]}" || fail "the inhibition is refused"
[[ $answer == inhibited* ]] || fail "the inhibition is refused: $answer"
poll 7 shows_saver && fail "a saver came while a program held the inhibition"
kill "$film_PID"
poll 5 shows_saver || fail "no saver once the inhibition was released"
xdotool key space
poll 5 shows_no_saver || fail "a key does not end the saver after the inhibition"

# Turned off, the watcher ends at its next look.
printf '[Settings]\nIdleStart=0\nIdleSeconds=3\n' >"$profile"
ended_with "$watcher" || fail "the watcher with the idle start off: $ended"
echo "passed"
