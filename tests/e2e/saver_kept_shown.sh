#!/usr/bin/env bash
# While `quorvane s` runs, another client or the window manager tries to hide
# it the way the third argument names; the saver stays shown, on top and
# holding the input, typed keys reach no other program, and the password
# still ends it. "close" destroys its window: the saver ends with status 1
# and one line, and the next `quorvane s` starts. Fourth argument: "openbox"
# runs that window manager.
set -u
program=$1
x_client=$2
action=$3
[ "${4:-}" = openbox ] && export WINDOW_MANAGER=openbox
EXTRA_TOOLS=wmctrl
source "$(dirname "$0")/saver_session.sh"
source "$(dirname "$0")/holding_the_screen.sh"

start_behind
start_saver
window=$(saver_window)
behind_window=$(xdotool search --name '^behind$' | head -1)

case $action in
  minimize) xdotool windowminimize "$window" ;;
  unmap) xdotool windowunmap "$window" ;;
  show-desktop) wmctrl -k on ;;
  below) wmctrl -i -r "$window" -b add,below,hidden ;;
  focus) xdotool windowfocus "$behind_window" ;;
  raise) xdotool windowraise "$behind_window" ;;
  later)
    "$x_client" window later >"$work/later" &
    at_exit+=("kill $! 2>/dev/null")
    poll 20 grep -q mapped "$work/later" || fail "the later window does not show"
    ;;
  close)
    xdotool windowclose "$window"
    expect_one_line_failure "$saver" "when its window was destroyed"
    # The one-instance lock went with it.
    start_saver
    ends_with_password "after the first saver's window was destroyed"
    echo "passed"
    exit 0
    ;;
esac

still_holds "after $action"
[ "$action" != later ] || [ "$(grep -c -E '^(key|button)$' "$work/later")" -eq 0 ] ||
  fail "keys reached the window mapped later"
ends_with_password "after $action"
echo "passed"
