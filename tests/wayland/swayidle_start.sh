#!/usr/bin/env bash
# The idle start of a wlroots session as the README gives it:
# `swayidle -w timeout N 'quorvane s'` under sway starts the saver after N
# seconds without input; a key ends it while swayidle goes on, and the next
# idle time starts it again.
set -u
program=$1 INPUT_HELPER=$2
EXTRA_TOOLS=swayidle
source "$(dirname "$0")/wayland_session.sh"

swayidle -w timeout 2 "'$program' s" >"$work/swayidle.log" 2>&1 &
watcher=$!
at_exit+=("kill $watcher 2>/dev/null")
shows_saver() { drawn 312x312+286+238; }
shows_no_saver() { ! shows_saver; }
for round in first second; do
  poll 10 shows_saver || fail "no saver after the $round idle time ($(cat "$work/swayidle.log"))"
  press_key "$KEY_A"
  poll 5 shows_no_saver || fail "a key does not end the $round saver swayidle started"
  gone "$watcher" && fail "swayidle ended with the saver"
done
echo "passed"
