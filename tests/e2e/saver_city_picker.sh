#!/usr/bin/env bash
# Starts `quorvane s` on a fresh X server, opens the city picker on the first
# clock, and checks that the picker shows over the saver and that choosing a
# city takes it away again: while the picker shows, Qt paints the saver's
# window, and after it the saver presents its pixels itself once more.
set -u
program=$1
SCRIPT_ARGS=("$@")
source "$(dirname "$0")/saver_session.sh"

# The first clock's city band on a 1024×768 screen.
band() { grab "$1" 160x24+9+218; }

band before
xdotool mousemove 40 228; sleep 0.3; xdotool mousemove 45 230; sleep 0.3
xdotool click 1; sleep 1
band shown
same before shown && fail "the city picker does not show"

xdotool click 1; sleep 0.5
xdotool key Down; sleep 0.3; xdotool key Return; sleep 1
band after
same shown after && fail "the city picker stays after a city is chosen"
same before after && fail "the clock does not show the chosen city"
echo "passed"
