# Sourced by the end-to-end test scripts, after they set EXTRA_TOOLS to the
# tools they need beyond Xvfb and xdotool: skips the test (exit 77) when a
# tool is missing, and starts a fresh 1024×768 X server of the test's own
# ($x_server is its process; it is stopped when the script ends). Each server
# gets a display number nobody else holds, so tests can run side by side.
for tool in Xvfb xdotool ${EXTRA_TOOLS:-}; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
unset QT_QPA_PLATFORM QUORVANE_SCREEN QUORVANE_COLOUR_BITS

# Commands run when the script ends, last added first.
at_exit=()
run_at_exit() {
  for ((i = ${#at_exit[@]} - 1; i >= 0; i--)); do eval "${at_exit[i]}"; done
}
trap run_at_exit EXIT

# Runs COMMAND every tenth of a second until it succeeds, for at most
# SECONDS; false when it never did. The tests wait for states this way, so
# that a loaded machine only makes them slower.
poll() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}

gone() { ! kill -0 "$1" 2>/dev/null; }

# Gives process PID five seconds to end; false when it is still running.
ends_soon() { poll 5 gone "$1"; }

# True while process PID keeps running for SECONDS.
keeps_running() { ! poll "$2" gone "$1"; }

x_log=$(mktemp)
display_file=$(mktemp)
at_exit+=("rm -f '$display_file' '$x_log'")
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>"$x_log" &
x_server=$!
at_exit+=("kill $x_server 2>/dev/null")
poll 10 test -s "$display_file" || { echo "FAILED: the X server does not start"; cat "$x_log"; exit 1; }
export DISPLAY=:$(cat "$display_file")
poll 10 xdotool getdisplaygeometry >/dev/null 2>&1 ||
  { echo "FAILED: the X server on $DISPLAY takes no clients"; cat "$x_log"; exit 1; }

# The number of visible windows titled exactly TITLE.
windows_titled() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l; }
shows_window() { [ "$(windows_titled "$1")" -ge 1 ]; }
shows_no_window() { [ "$(windows_titled "$1")" -eq 0 ]; }
