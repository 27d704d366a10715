#!/usr/bin/env bash
# Starts `quorvane s` on a fresh X server, checks that the globe turns, that a
# pointer move holds it still, and that a key press ends the program with
# status 0.
set -u
program=$1
source "$(dirname "$0")/saver_session.sh"

# The globe's square on a 1024×768 screen.
globe=312x312+286+238
start_saver

grab globe a
poll 5 changed_from a b "$globe" || fail "the globe does not turn"

# Each move goes more than the saver's threshold from the last; the display
# holds once one of them has arrived.
corner=0
held() {
  corner=$((1 - corner))
  xdotool mousemove $((905 + 15 * corner)) $((705 + 15 * corner))
  grab c "$globe"; sleep 0.3; grab d "$globe"
  same c d
}
poll 5 held || fail "the display does not hold after a pointer move"
grab e "$globe"; sleep 0.8; grab f "$globe"
same e f || fail "the display does not stay held"

xdotool key space
expect_end "a key press"
echo "passed"
