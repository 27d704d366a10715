#!/usr/bin/env bash
# `quorvane s` as a Wayland client: the globe and the clocks are in the
# compositor's screenshot, the globe turns, a pointer move holds it, and
# the way of ending asked for (key; right or middle: the button), sent
# through the compositor's seat, ends the saver with status 0.
set -u
program=$1 INPUT_HELPER=$2 ending=$3
source "$(dirname "$0")/wayland_session.sh"

# On a 1024×768 output: the globe's square and New York's clock face.
globe=312x312+286+238
clock=50x50+115+205
start_saver

# The globe may reach the screen before the rest of the first frame does.
clock_shown() { screenshot "$work" a && [ "$(colours a "$clock")" -gt 2 ]; }
poll 5 clock_shown || fail "no clock in the screenshot"
turned() { screenshot "$work" b && [ "$(convert "$work/a.png" "$work/b.png" -crop "$globe" -metric AE -compare -format %[distortion] info: 2>/dev/null)" != 0 ]; }
poll 5 turned || fail "the globe does not turn"

# Moves further than the saver's threshold, each from the last.
corner=0
held() {
  corner=$((1 - corner))
  move_pointer $((905 + 15 * corner)) $((705 + 15 * corner))
  screenshot "$work" c && sleep 0.3 && screenshot "$work" d &&
    [ "$(convert "$work/c.png" "$work/d.png" -crop "$globe" -metric AE -compare -format %[distortion] info: 2>/dev/null)" = 0 ]
}
poll 5 held || fail "the display does not hold after a pointer move"

# A user's hand moves before it presses: the pointer is over the saver's
# surface as the compositor sees it now.
move_pointer 930 730
case $ending in
  key) press_key "$KEY_A" ;;
  right) click "$BTN_RIGHT" ;;
  middle) click "$BTN_MIDDLE" ;;
esac
expect_end "the $ending"
echo "passed"
