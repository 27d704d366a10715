# Sourced by the Wayland end-to-end tests to run them under sway (a wlroots
# compositor), after they set INPUT_HELPER to the virtual devices' client
# (tests/wayland/sway_input.c) and EXTRA_TOOLS to the tools they need beyond
# sway: skips the test (exit 77) when a tool is missing, and starts sway of
# the test's own, headless with the pixman renderer on a 1024×768 output
# (WAYLAND_SIZE=WxH for another; with SECOND_OUTPUT=1 a second one of that
# size right of it), no bar, no XWayland, its socket and runtime folder in a
# fresh folder, so tests run side by side. ($compositor is its process; it
# is stopped when the script ends.) The program then finds only Wayland: no
# DISPLAY, no QT_QPA_PLATFORM. Sway refuses to run as root: for root it runs
# as nobody, and the test's programs, still root, reach it by its socket's
# full path.
for tool in sway swaymsg grim python3 ${EXTRA_TOOLS:-}; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
[ -x "${INPUT_HELPER:-}" ] || { echo "skipped: no test input client for sway"; exit 77; }
unset DISPLAY QT_QPA_PLATFORM QUORVANE_SCREEN QUORVANE_COLOUR_BITS WAYLAND_SOCKET SWAYSOCK

source "$(dirname "${BASH_SOURCE[0]}")/script_helpers.sh"

wayland=$(mktemp -d)
chmod 700 "$wayland"
at_exit+=("rm -rf '$wayland'")
export XDG_RUNTIME_DIR=$wayland XDG_SESSION_TYPE=wayland

size=${WAYLAND_SIZE:-1024x768}
width=${size%x*} height=${size#*x} outputs=1
[ -n "${SECOND_OUTPUT:-}" ] && outputs=2
# The compositor's own runtime folder, apart: it may run as another user.
runtime=$(mktemp -d)
at_exit+=("rm -rf '$runtime'")
cat >"$runtime/config" <<CONFIG
output HEADLESS-1 mode ${size} position 0 0
output HEADLESS-2 mode ${size} position ${width} 0
xwayland disable
default_border none
CONFIG
as_compositor=(env)
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody:nogroup "$runtime"
  as_compositor=(setpriv --reuid=nobody --regid=nogroup --clear-groups env)
fi
# A full-screen window's buffer that sway puts straight on a headless output
# is never in a screenshot, which copies what sway composed: no direct scan-out.
"${as_compositor[@]}" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
  WLR_RENDERER=pixman sway -D noscanout --config "$runtime/config" >"$wayland/sway.log" 2>&1 &
compositor=$!
at_exit+=("kill $compositor 2>/dev/null")
# Its sockets: the display's (sway picks the name) and its IPC's.
socket() { ls "$runtime"/wayland-[0-9] 2>/dev/null | head -1; }
ipc_socket() { ls "$runtime"/sway-ipc.*.sock 2>/dev/null | head -1; }
both_sockets() { [ -S "$(socket)" ] && [ -S "$(ipc_socket)" ]; }
poll 10 eval 'gone $compositor || both_sockets' && ! gone "$compositor" && both_sockets ||
  { echo "FAILED: sway does not start"; cat "$wayland/sway.log"; exit 1; }
WAYLAND_DISPLAY=$(socket)
SWAYSOCK=$(ipc_socket)
export WAYLAND_DISPLAY SWAYSOCK
[ "$outputs" -eq 2 ] && swaymsg create_output >/dev/null

# The focus as sway tells it: each change of the focus to a window, and
# the window with the focus now. The watch is on once sway has sent the
# first tick, which it sends to each new subscriber.
swaymsg -r -t subscribe -m '["window", "tick"]' >"$wayland/windows.log" 2>/dev/null &
at_exit+=("kill $! 2>/dev/null")
poll 5 grep -q '"first": true' "$wayland/windows.log" || { echo "FAILED: sway tells nothing of its windows"; exit 1; }
mkfifo "$wayland/input"
"$INPUT_HELPER" "$wayland/input" $((width * outputs)) "$height" >"$wayland/input.log" 2>&1 &
at_exit+=("kill $! 2>/dev/null")
poll 10 grep -q ready "$wayland/input.log" || { echo "FAILED: no input devices in sway"; cat "$wayland/input.log"; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/wayland_input.sh"

focused_process() {
  swaymsg -r -t get_tree | python3 -c '
import json, sys
def focused(node):
    if node.get("focused"):
        return node.get("pid", 0)
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = focused(child)
        if found is not None:
            return found
print(focused(json.load(sys.stdin)) or 0)'
}
keyboard_focus() { echo "$(grep -c '"change": "focus"' "$wayland/windows.log") $(focused_process)"; }

# The whole space of the outputs as NAME.png in FOLDER.
screenshot() { grim "$1/$2.png" 2>/dev/null; }
