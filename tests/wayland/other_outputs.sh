#!/usr/bin/env bash
# `quorvane s` under a Wayland compositor with two outputs side by side:
# the saver fills the first and the second is black all over, not the
# desktop; a key still ends the saver with status 0 (the black cover has not
# taken the keyboard).
set -u
program=$1 INPUT_HELPER=$2
SECOND_OUTPUT=1
source "$(dirname "$0")/wayland_session.sh"

start_saver
second=1024x768+1024+0
black_beside() {
  screenshot "$work" both &&
    [ "$(colours both "$second")" -eq 1 ] && [ "$(pixel both 1500 400)" = 0,0,0 ] &&
    [ "$(colours both 50x50+115+205)" -gt 2 ]
}
poll 10 black_beside ||
  fail "the second output is not black beside the saver ($(colours both "$second") colours, $(pixel both 1500 400) in its middle)"

press_key "$KEY_A"
expect_end "a key with the second output covered"
echo "passed"
