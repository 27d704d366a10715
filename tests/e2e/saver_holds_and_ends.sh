#!/usr/bin/env bash
# Starts `quorvane s` on a fresh X server, checks that the globe turns with
# no pointer on the screen, that a pointer move holds it still and shows the
# pointer, and that a key press ends the program with status 0.
set -u
program=$1
# Xvfb draws the pointer into its frame buffer, which it keeps in a file
# here; what a client reads of the screen leaves the pointer out.
frame_buffer=$(mktemp -d)
XVFB_ARGS="-fbdir $frame_buffer"
EXTRA_TOOLS="convert compare"
source "$(dirname "$0")/saver_session.sh"
at_exit+=("rm -rf '$frame_buffer'")

# True when a pointer shows at the pointer's place: the frame buffer there
# differs from the screen's pixels.
pointer_shown() {
  local X Y
  eval "$(xdotool getmouselocation --shell)"
  local area=24x24+$((X - 2))+$((Y - 2))
  convert "xwd:$frame_buffer/Xvfb_screen0" -crop "$area" +repage "$work/frame_buffer.png"
  grab screen "$area"
  [ "$(compare -metric AE "$work/frame_buffer.png" "$work/screen.png" null: 2>&1)" != 0 ]
}

# The globe's square on a 1024×768 screen.
globe=312x312+286+238
start_saver

grab globe a
poll 5 changed_from a b "$globe" || fail "the globe does not turn"
! pointer_shown || fail "the pointer shows while the globe turns"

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
poll 2 pointer_shown || fail "the pointer does not show while the display is held"

xdotool key space
expect_end "a key press"
echo "passed"
