# Sourced by the end-to-end saver tests, with their arguments in SCRIPT_ARGS
# and the program in $program: reruns the test on a fresh X server, then
# gives it a work folder, picture helpers, and `quorvane s` started with the
# pointer out of its way ($saver is its process). A test that defines
# before_saver has it run just before the saver starts.
EXTRA_TOOLS=import
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"; kill "$saver" 2>/dev/null' EXIT
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Saves a part of the screen (WIDTHxHEIGHT+X+Y) as NAME.
grab() { import -window root -crop "$2" +repage "$work/$1.png" 2>/dev/null; }
same() { cmp -s "$work/$1.png" "$work/$2.png"; }
fail() { echo "FAILED: $*"; exit 1; }

# Waits for a saver's window to show.
wait_for_window() {
  for _ in $(seq 50); do
    xdotool search --onlyvisible --class quorvane >/dev/null 2>&1 && break
    sleep 0.2
  done
  sleep 1.5
}

# Presses a key and expects the saver to end soon after, with status 0.
key_ends_saver() {
  xdotool key space
  ends_soon "$saver" || fail "the saver is still running after a key press"
  wait "$saver"
  local status=$?
  [ "$status" -eq 0 ] || fail "the saver ended with status $status"
}

declare -F before_saver >/dev/null && before_saver
xdotool mousemove 900 700
"$program" s &
saver=$!
wait_for_window
