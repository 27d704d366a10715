#!/usr/bin/env bash
# Starts `quorvane s` on a fresh X server, opens the city picker on the first
# clock and closes its list the way the second argument names: "choose" (a
# city, with the keyboard), "escape", or "elsewhere" (a click outside it).
# Checks that the picker shows over the saver, that a chosen city takes it
# away and shows on the clock, that the saver holds the keyboard and the
# pointer again once the list closed, and that afterwards a key still ends
# the saver. Fourth argument: "openbox" runs that window manager.
set -u
program=$1
closing=$2
x_client=$3
[ "${4:-}" = openbox ] && export WINDOW_MANAGER=openbox
source "$(dirname "$0")/saver_session.sh"

# The first clock's city band on a 1024×768 screen.
band=160x24+9+218
start_saver

grab before "$band"
xdotool mousemove 45 230 click 1
poll 5 changed_from before shown "$band" || fail "the city picker does not show"

# Its dropped list is a window of its own, over the clock below the band.
list_open() { [ "$(xdotool search --onlyvisible --name '.*' 2>/dev/null | wc -l)" -gt "$windows" ]; }
windows=$(xdotool search --onlyvisible --name '.*' 2>/dev/null | wc -l)
xdotool click 1
poll 5 list_open || fail "the city list does not drop"

case $closing in
  choose)
    xdotool key Down Return
    shows_new_city() { changed_from shown after "$band" && ! same before after; }
    poll 5 shows_new_city || fail "the clock does not show the chosen city in place of the picker"
    ;;
  escape) xdotool key Escape ;;
  elsewhere) xdotool mousemove 600 600 click 1 ;;
esac
poll 5 eval '! list_open' || fail "the city list stays open"
poll 5 input_held || fail "another program can take the input once the city list closed ($closing)"

xdotool key space
expect_end "a key press once the list closed ($closing)"
echo "passed"
