#!/usr/bin/env bash
# `quorvane s` as a Wayland client: a click on the first clock's name
# opens the city picker over the saver, a second click drops its list, and
# the list closes the way the third argument names: "choose" (Down and
# Return: the next city shows on the clock) or "escape". The key that closed
# the list leaves the saver running; a key afterwards ends it with status 0.
set -u
program=$1 INPUT_HELPER=$2 closing=$3
source "$(dirname "$0")/wayland_session.sh"

# On a 1024×768 output: the first clock's city band, and its dropped list
# below the band, white where the saver shows the next clock.
band=160x24+9+218
list=160x119+9+241
part_of() { convert "$work/$1.png" -crop "$2" +repage "$work/$3.png"; }
differ() { [ "$(convert "$work/$1.png" "$work/$2.png" -metric AE -compare -format %[distortion] info: 2>/dev/null)" != 0 ]; }
white_in_list() { convert "$work/$1.png" -crop "$list" +repage -fill black +opaque white -format "%[fx:int(mean*w*h)]" info:; }
list_open() { screenshot "$work" now && [ "$(white_in_list now)" -gt 8000 ]; }
start_saver
screenshot "$work" before && part_of before "$band" band_before

# Each step's picture against the one before it.
changed() {
  screenshot "$work" now && part_of now "$1" "$2" && differ "$3" "$2"
}
move_pointer 45 230
click "$BTN_LEFT"
poll 5 changed "$band" band_picker band_before || fail "the city picker does not show"
click "$BTN_LEFT"
poll 5 list_open || fail "the city list does not drop"

case $closing in
  choose)
    press_key "$KEY_DOWN"
    press_key "$KEY_ENTER"
    chosen() { changed "$band" band_after band_picker && differ band_after band_before; }
    poll 5 chosen || fail "the clock does not show the chosen city in place of the picker"
    ;;
  escape) press_key "$KEY_ESC" ;;
esac
poll 5 eval '! list_open' || fail "the city list stays open ($closing)"
keeps_running "$saver" 1 || fail "the key that closed the city list ended the saver ($closing)"

press_key "$KEY_A"
expect_end "a key once the city list closed ($closing)"
echo "passed"
