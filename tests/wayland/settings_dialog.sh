#!/usr/bin/env bash
# `quorvane c` as a Wayland client: the settings dialog draws on the
# dialog grey as on X11 (where it lies is the compositor's choice), and
# Escape, sent through the compositor's seat, closes it with status 0.
set -u
program=$1 INPUT_HELPER=$2
source "$(dirname "$0")/wayland_session.sh"

"$program" c 2>"$work/stderr" &
saver=$!
# The dialog covers far more than this of its face colour.
shows_dialog() { screenshot "$work" dialog && [ "$(grey_pixels dialog)" -gt 40000 ]; }
poll 15 shows_dialog || fail "no grey settings dialog in the screenshot ($(grey_pixels dialog) grey pixels)"

press_key "$KEY_ESC"
expect_end "Escape in the settings dialog"
echo "passed"
