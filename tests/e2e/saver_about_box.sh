#!/usr/bin/env bash
# Starts `quorvane s` on a fresh X server, opens the About box from the logo
# and clicks the right button beside it: the saver, disabled below the box,
# must neither end nor crash. Escape closes the box; the saver holds the
# keyboard and the pointer again, and a key ends it with status 0.
set -u
program=$1
x_client=$2
source "$(dirname "$0")/saver_session.sh"

about="The Quorvane Screen Saver"
start_saver

xdotool mousemove 100 50 click 1
poll 5 shows_window "$about" || fail "the logo does not open the About box"

xdotool mousemove 900 600 click 3
keeps_running "$saver" 2 || fail "a right click beside the About box ended the saver"
shows_window "$about" || fail "a right click beside the About box closed it"

xdotool key Escape
poll 5 shows_no_window "$about" || fail "Escape does not close the About box"
poll 5 input_held || fail "another program can take the input once the About box closed"

xdotool key space
expect_end "a key press once the About box closed"
echo "passed"
