#!/usr/bin/env bash
# Starts `quorvane s` on a fresh X server, checks that the globe turns, that a
# pointer move holds it still, and that a key press ends the program with
# status 0.
set -u
program=$1
SCRIPT_ARGS=("$@")
source "$(dirname "$0")/saver_session.sh"

# The globe's square on a 1024×768 screen.
globe() { grab "$1" 312x312+286+238; }

globe a; sleep 0.6; globe b
same a b && fail "the globe does not turn"

xdotool mousemove 905 705; sleep 0.3; xdotool mousemove 920 720; sleep 0.5
globe c; sleep 0.8; globe d
same c d || fail "the display does not hold after a pointer move"

key_ends_saver
echo "passed"
