#!/usr/bin/env bash
# The X server's own screen saver (`xset s 5`) never comes on over a running
# saver, for three times its timeout; after a key ends the saver, the server
# counts again and blanks after its five seconds.
set -u
program=$1
peer=$2
EXTRA_TOOLS=xset
source "$(dirname "$0")/saver_session.sh"

start_saver
xset s 5 0
blanked() { [ "$("$peer" blanking | cut -d' ' -f1)" = on ]; }
for _ in $(seq 30); do
  blanked && fail "the X server blanked the screen over the saver"
  sleep 0.5
done
xdotool key space
expect_end "a key press"
poll 10 blanked || fail "the X server does not blank the screen after the saver ended"
echo "passed"
