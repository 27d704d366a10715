# Sourced by the end-to-end test scripts, after they set EXTRA_TOOLS to the
# tools they need beyond Xvfb and xdotool: skips the test (exit 77) when a
# tool is missing, and starts a fresh 1024×768 X server (XVFB_SCREEN=WxHxD
# for another) of the test's own
# ($x_server is its process; it is stopped when the script ends), so tests
# can run side by side.
for tool in Xvfb xdotool ${EXTRA_TOOLS:-}; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
unset QT_QPA_PLATFORM QUORVANE_SCREEN QUORVANE_COLOUR_BITS

source "$(dirname "${BASH_SOURCE[0]}")/script_helpers.sh"

# A display number of the test's own: the server takes the lock file of the
# number before it touches the socket, so a number another server holds is
# refused without harm to it. (A server asked to pick a number itself tries
# the numbers in use, and side by side such servers were seen to leave each
# other without socket files.) Numbers from 200 up stay clear of xvfb-run's.
x_log=$(mktemp)
at_exit+=("rm -f '$x_log'")
# The lock holds the process id of the server that took the number: ours,
# and not another's that took it first.
holds_lock() { [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$number-lock")" = "$x_server" ]; }
x_server=
for _ in $(seq 30); do
  number=$((200 + RANDOM % 800))
  [ -e "/tmp/.X$number-lock" ] && continue
  # -noreset: by default the server resets when its last client goes, and
  # refuses the next one while it does (xdotool's checks come and go).
  Xvfb ":$number" -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset 2>"$x_log" &
  x_server=$!
  export DISPLAY=:$number
  if poll 10 eval 'gone $x_server || { holds_lock && xdotool getdisplaygeometry >/dev/null 2>&1; }' &&
    ! gone "$x_server"; then
    break
  fi
  kill "$x_server" 2>/dev/null
  x_server=
done
[ -n "$x_server" ] || { echo "FAILED: no X server starts"; cat "$x_log"; exit 1; }
at_exit+=("kill $x_server 2>/dev/null")

# The number of visible windows titled exactly TITLE.
windows_titled() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l; }
shows_window() { [ "$(windows_titled "$1")" -ge 1 ]; }
shows_no_window() { [ "$(windows_titled "$1")" -eq 0 ]; }
