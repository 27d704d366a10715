#!/usr/bin/env bash
# `quorvane s` as a Wayland client: a click on the logo opens the About box
# over the saver; a right click beside it, on the saver, which is disabled
# below the box, neither ends the saver nor closes the box; Escape closes
# it, and a key then ends the saver with status 0.
set -u
program=$1 INPUT_HELPER=$2
source "$(dirname "$0")/wayland_session.sh"

# The box's face is the dialog grey, which the saver hardly shows.
shows_about() { screenshot "$work" about && [ "$(grey_pixels about)" -gt 20000 ]; }
shows_no_about() { ! shows_about; }
start_saver
shows_about && fail "the saver shows the dialog grey before the About box ($(grey_pixels about) pixels)"

move_pointer 38 50
click "$BTN_LEFT"
poll 10 shows_about || fail "the logo opens no About box ($(grey_pixels about) grey pixels)"

move_pointer 900 600
click "$BTN_RIGHT"
keeps_running "$saver" 2 || fail "a right click beside the About box ended the saver"
shows_about || fail "a right click beside the About box closed it"

press_key "$KEY_ESC"
poll 5 shows_no_about || fail "Escape does not close the About box"
keeps_running "$saver" 1 || fail "the key that closed the About box ended the saver"
press_key "$KEY_A"
expect_end "a key once the About box closed"
echo "passed"
