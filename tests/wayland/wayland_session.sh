# Sourced by the Wayland saver tests, with the program in $program and the
# compositor's test input in $INPUT_HELPER: starts the compositor COMPOSITOR
# names (weston by default, or sway: tests/support/weston.sh, sway.sh), then
# gives the test a work folder with the profile, picture helpers, and
# `start_saver` to start `quorvane s` as a Wayland client ($saver is its
# process) and wait until it shows and has the keyboard.
EXTRA_TOOLS="${EXTRA_TOOLS:-} convert identify"
source "$(dirname "${BASH_SOURCE[0]}")/../support/${COMPOSITOR:-weston}.sh"

work=$(mktemp -d)
saver=
at_exit+=("rm -rf '$work'" '[ -n "$saver" ] && kill "$saver" 2>/dev/null')
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/quorvane"
profile=$XDG_CONFIG_HOME/quorvane/quor.ini

fail() {
  echo "FAILED: $*"
  cat "$work/stderr" 2>/dev/null
  exit 1
}
# The colour of the pixel at X, Y of picture NAME, as R,G,B.
pixel() { convert "$work/$1.png" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }
# How many colours a part (WIDTHxHEIGHT+X+Y) of picture NAME shows.
colours() { convert "$work/$1.png" -crop "$2" +repage -format %k info:; }
# How many pixels of picture NAME are the dialog grey.
grey_pixels() { convert "$work/$1.png" -fill black +opaque "rgb(192,192,192)" -format "%[fx:int(mean*w*h)]" info:; }
# True when a fresh screenshot's part shows more than one colour.
drawn() { screenshot "$work" drawn && [ "$(colours drawn "$1")" -gt 1 ]; }

start_saver() {
  move_pointer 1000 740
  "$program" s 2>"$work/stderr" &
  saver=$!
  # The globe's square on a 1024×768 output is drawn once the saver runs.
  poll 15 drawn 312x312+286+238 || fail "the saver draws nothing"
  poll 10 has_keyboard "$saver" || fail "the saver does not get the keyboard (focus: $(keyboard_focus))"
}

# Ends the test: the saver must end soon with status 0.
expect_end() {
  ends_soon "$saver" || fail "the saver is still running after $1"
  wait "$saver"
  local status=$?
  saver=
  [ "$status" -eq 0 ] || fail "the saver ended with status $status after $1"
}
