# Sourced by the Wayland end-to-end tests, after they set INPUT_HELPER to
# the test input module (tests/wayland/weston_input.c) and EXTRA_TOOLS to the
# tools they need beyond weston: skips the test (exit 77) when a tool is
# missing, and starts weston of the test's own, headless with the pixman
# renderer on a 1024×768 output (WAYLAND_SIZE=WxH for another; with
# SECOND_OUTPUT=1 a second one of that size right of it), its socket
# and runtime folder in a fresh folder, so tests run side by side.
# ($compositor is its process; it is stopped when the script ends.) The
# program then finds only Wayland: no DISPLAY, no QT_QPA_PLATFORM.
for tool in weston weston-screenshooter ${EXTRA_TOOLS:-}; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
[ -f "${INPUT_HELPER:-}" ] || { echo "skipped: no test input module for weston"; exit 77; }
unset DISPLAY QT_QPA_PLATFORM QUORVANE_SCREEN QUORVANE_COLOUR_BITS WAYLAND_SOCKET

source "$(dirname "${BASH_SOURCE[0]}")/script_helpers.sh"

wayland=$(mktemp -d)
chmod 700 "$wayland"
at_exit+=("rm -rf '$wayland'")
export XDG_RUNTIME_DIR=$wayland XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-test
# No fade-in: with the shell's start-up animation an output with no input
# device of its own stays black. A grey desktop, told apart from the black
# the saver covers it with. No on-screen keyboard: weston's own takes the
# keys typed into a text field while it runs.
cat >"$wayland/weston.ini" <<INI
[core]
idle-time=0
[shell]
startup-animation=none
background-color=0xff404040
[input-method]
path=
INI
[ -n "${SECOND_OUTPUT:-}" ] && export QUORVANE_WESTON_SECOND_OUTPUT=headless-2
mkfifo "$wayland/input"
size=${WAYLAND_SIZE:-1024x768}
QUORVANE_WESTON_INPUT=$wayland/input weston --config="$wayland/weston.ini" --backend=headless-backend.so \
  --use-pixman --socket="$WAYLAND_DISPLAY" --width="${size%x*}" --height="${size#*x}" --debug \
  --modules="$INPUT_HELPER" --log="$wayland/weston.log" 2>/dev/null &
compositor=$!
at_exit+=("kill $compositor 2>/dev/null")
poll 10 eval 'gone $compositor || [ -S "$wayland/$WAYLAND_DISPLAY" ]' && ! gone "$compositor" ||
  { echo "FAILED: weston does not start"; cat "$wayland/weston.log"; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/wayland_input.sh"

# As the input module reports the focus to weston's log.
keyboard_focus() {
  sed -n 's/.*quorvane test input: keyboard focus \([0-9]*\) on \([0-9]*\)$/\1 \2/p' "$wayland/weston.log" | tail -1
}

# The whole output as NAME.png in FOLDER.
screenshot() {
  local folder=$1 name=$2 shot
  rm -f "$wayland"/wayland-screenshot-*.png
  (cd "$wayland" && weston-screenshooter >/dev/null 2>&1) || return 1
  shot=$(ls "$wayland"/wayland-screenshot-*.png 2>/dev/null | head -1)
  [ -n "$shot" ] && mv "$shot" "$folder/$name.png"
}
