# Sourced by the Wayland end-to-end tests, after they set WESTON_INPUT to the
# test input module (tests/wayland/weston_input.c) and EXTRA_TOOLS to the
# tools they need beyond weston: skips the test (exit 77) when a tool is
# missing, and starts weston of the test's own, headless with the pixman
# renderer on a 1024×768 output (WESTON_SIZE=WxH for another; with
# WESTON_SECOND_OUTPUT=1 a second one of that size right of it), its socket
# and runtime folder in a fresh folder, so tests run side by side.
# ($compositor is its process; it is stopped when the script ends.) The
# program then finds only Wayland: no DISPLAY, no QT_QPA_PLATFORM.
for tool in weston weston-screenshooter ${EXTRA_TOOLS:-}; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
[ -f "${WESTON_INPUT:-}" ] || { echo "skipped: no test input module for weston"; exit 77; }
unset DISPLAY QT_QPA_PLATFORM QUORVANE_SCREEN QUORVANE_COLOUR_BITS WAYLAND_SOCKET

source "$(dirname "${BASH_SOURCE[0]}")/script_helpers.sh"

wayland=$(mktemp -d)
chmod 700 "$wayland"
at_exit+=("rm -rf '$wayland'")
export XDG_RUNTIME_DIR=$wayland XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-test
# No fade-in: with the shell's start-up animation an output with no input
# device of its own stays black. No on-screen keyboard: weston's own takes
# the keys typed into a text field while it runs.
cat >"$wayland/weston.ini" <<INI
[core]
idle-time=0
[shell]
startup-animation=none
[input-method]
path=
INI
[ -n "${WESTON_SECOND_OUTPUT:-}" ] && export QUORVANE_WESTON_SECOND_OUTPUT=headless-2
mkfifo "$wayland/input"
size=${WESTON_SIZE:-1024x768}
QUORVANE_WESTON_INPUT=$wayland/input weston --config="$wayland/weston.ini" --backend=headless-backend.so \
  --use-pixman --socket="$WAYLAND_DISPLAY" --width="${size%x*}" --height="${size#*x}" --debug \
  --modules="$WESTON_INPUT" --log="$wayland/weston.log" 2>/dev/null &
compositor=$!
at_exit+=("kill $compositor 2>/dev/null")
poll 10 eval 'gone $compositor || [ -S "$wayland/$WAYLAND_DISPLAY" ]' && ! gone "$compositor" ||
  { echo "FAILED: weston does not start"; cat "$wayland/weston.log"; exit 1; }

# Input as a user gives it, through the compositor: evdev codes.
readonly KEY_ESC=1 KEY_O=24 KEY_ENTER=28 KEY_A=30 KEY_K=37 KEY_DOWN=108 BTN_LEFT=272 BTN_RIGHT=273 BTN_MIDDLE=274
send() { printf '%s\n' "$*" >"$wayland/input"; }
press_key() { send key "$1"; }
move_pointer() { send move "$1" "$2"; }
click() { send button "$1" down; send button "$1" up; }

# How often the keyboard focus has changed, and the process that has it
# now (0: none), as the input module reports them: "CHANGES PID".
keyboard_focus() {
  sed -n 's/.*quorvane test input: keyboard focus \([0-9]*\) on \([0-9]*\)$/\1 \2/p' "$wayland/weston.log" | tail -1
}
# True when process PID has the keyboard, given to it after the first
# CHANGES changes of the focus (0 unless given). A key typed before the
# compositor gives a new window the keyboard goes to the window before.
has_keyboard() {
  local focus
  focus=$(keyboard_focus)
  [ -n "$focus" ] && [ "${focus#* }" = "$1" ] && [ "${focus% *}" -gt "${2:-0}" ]
}
focus_changes() { local focus; focus=$(keyboard_focus); echo "${focus% *}"; }

# The whole output as NAME.png in FOLDER.
screenshot() {
  local folder=$1 name=$2 shot
  rm -f "$wayland"/wayland-screenshot-*.png
  (cd "$wayland" && weston-screenshooter >/dev/null 2>&1) || return 1
  shot=$(ls "$wayland"/wayland-screenshot-*.png 2>/dev/null | head -1)
  [ -n "$shot" ] && mv "$shot" "$folder/$name.png"
}
