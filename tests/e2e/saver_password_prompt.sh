#!/usr/bin/env bash
# Starts `quorvane s` with a password on a fresh X server and clicks the web
# button: one prompt opens. Clicks beside it, on the saver and its web button,
# reach nothing below the prompt and open no second one. The right password
# then starts the browser, and the saver ends with status 0.
set -u
program=$1
source "$(dirname "$0")/saver_session.sh"

prompt="The Quorvane Screensaver"
# The stored form of the password "ok".
cat >"$profile" <<INI
[Settings]
Password=355E
BrowserPath=$work/browser
INI
printf '#!/bin/sh\ntouch "%s/browsed"\n' "$work" >"$work/browser"
chmod +x "$work/browser"
start_saver

web_button() { xdotool mousemove 100 757 click 1; }
web_button
poll 5 shows_window "$prompt" || fail "the web button does not ask for the password"

xdotool mousemove 900 300 click 3
web_button
keeps_running "$saver" 2 || fail "the saver ended on clicks beside the prompt"
[ "$(windows_titled "$prompt")" -eq 1 ] || fail "clicks beside the prompt opened $(windows_titled "$prompt") prompts"

xdotool type ok
xdotool key Return
poll 5 test -e "$work/browsed" || fail "the right password does not start the browser"
expect_end "the browser started"
echo "passed"
