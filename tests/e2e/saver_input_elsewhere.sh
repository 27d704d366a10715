#!/usr/bin/env bash
# Another program holds the keyboard and the pointer (an open menu, a drag)
# as `quorvane s` starts: for a moment ("brief"), or for good ("held").
# The saver never covers the screen while the input would go elsewhere: it
# shows once the other program lets go, and ends with status 1 and one line
# when it never does. Third argument: "openbox" runs that window manager.
set -u
program=$1
x_client=$2
case=$3
[ "${4:-}" = openbox ] && export WINDOW_MANAGER=openbox
source "$(dirname "$0")/saver_session.sh"
source "$(dirname "$0")/holding_the_screen.sh"

start_behind
seconds=2
[ "$case" = held ] && seconds=60
"$x_client" hold $seconds >"$work/hold" &
holder=$!
at_exit+=("kill $holder 2>/dev/null")
poll 5 grep -q held "$work/hold" || fail "the other program cannot take the input"

xdotool mousemove 900 700
"$program" s 2>"$work/stderr" &
saver=$!
if [ "$case" = held ]; then
  # Nothing shows while the other program holds the input, and the saver gives up.
  for _ in $(seq 150); do
    shows_saver && fail "the saver shows while another program holds the input"
    gone "$saver" && break
    sleep 0.1
  done
  expect_one_line_failure "$saver" "without the input"
  nothing_reaches_behind "after the saver gave up"
  echo "passed"
  exit 0
fi

while ! gone "$holder"; do
  shows_saver && fail "the saver shows while another program holds the input"
  sleep 0.05
done
poll 10 shows_saver || fail "the saver does not show once the other program let go"
poll 10 drawn 312x312+286+238 || fail "the saver draws nothing"
still_holds "once it had the input"
ends_with_password "once it had the input"
echo "passed"
