#!/usr/bin/env bash
# `quorvane s` with a password, as a Wayland client: a key opens the
# password prompt over the saver, the prompt takes the keys, and the right
# password typed into it ends the saver with status 0.
set -u
program=$1 INPUT_HELPER=$2
source "$(dirname "$0")/wayland_session.sh"

# The stored form of the password "ok".
printf '[Settings]\nPassword=355E\n' >"$profile"
start_saver

white_pixels() { convert "$work/$1.png" -fill black +opaque white -format "%[fx:int(mean*w*h)]" info:; }
# The prompt covers some 290×90 pixels, most of them its white face; the
# saver shows little white.
shows_prompt() { screenshot "$work" prompt && [ "$(white_pixels prompt)" -gt 15000 ]; }
shows_prompt && fail "a prompt shows before any key"
press_key "$KEY_A"
poll 10 shows_prompt || fail "a key opens no password prompt ($(white_pixels prompt) white pixels)"
keeps_running "$saver" 1 || fail "the saver ended before the password"

# Typed at once: whether the compositor gives the keyboard to the prompt
# (weston) or keeps it on the full-screen window (sway), the keys are the
# prompt's.

press_key "$KEY_O"
press_key "$KEY_K"
press_key "$KEY_ENTER"
expect_end "the right password"
echo "passed"
