# Sourced by the end-to-end test scripts, after they set EXTRA_TOOLS to the
# tools they need beyond Xvfb and xdotool: skips the test (exit 77) when a
# tool is missing, and starts a fresh 1024×768 X server (XVFB_SCREEN=WxHxD
# for another, XVFB_ARGS for more of its options) of the test's own
# ($x_server is its process; it is stopped when the script ends), so tests
# can run side by side.
# X_SERVER=xorg-dummy starts Xorg's dummy driver instead, whose RandR outputs
# are real ones that can be switched on, mirrored and resized while a test
# runs (it starts with one 1024×768 output). WINDOW_MANAGER=openbox starts that window
# manager on the server too.
x_server_program=Xvfb
[ "${X_SERVER:-}" = xorg-dummy ] && x_server_program=Xorg
for tool in $x_server_program xdotool ${WINDOW_MANAGER:-} ${EXTRA_TOOLS:-}; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
unset QT_QPA_PLATFORM QUORVANE_SCREEN QUORVANE_COLOUR_BITS WAYLAND_DISPLAY XDG_SESSION_TYPE

source "$(dirname "${BASH_SOURCE[0]}")/script_helpers.sh"

# A display number of the test's own: the server takes the lock file of the
# number before it touches the socket, so a number another server holds is
# refused without harm to it. (A server asked to pick a number itself tries
# the numbers in use, and side by side such servers were seen to leave each
# other without socket files.) Numbers from 200 up stay clear of xvfb-run's.
x_log=$(mktemp)
x_config=$(mktemp -d)
at_exit+=("rm -rf '$x_log' '$x_config'")
if [ "$x_server_program" = Xorg ]; then
  cat >"$x_config/xorg.conf" <<'CONFIG'
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 4096 2304
  EndSubSection
EndSection
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
CONFIG
fi
start_x_server() {
  if [ "$x_server_program" = Xorg ]; then
    Xorg ":$number" -config "$x_config/xorg.conf" -configdir "$x_config" -logfile "$x_config/log" \
      -nolisten tcp -noreset ${XVFB_ARGS:-} >"$x_log" 2>&1 &
  else
    Xvfb ":$number" -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset ${XVFB_ARGS:-} 2>"$x_log" &
  fi
}
# The lock holds the process id of the server that took the number: ours,
# and not another's that took it first.
holds_lock() { [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$number-lock")" = "$x_server" ]; }
x_server=
for _ in $(seq 30); do
  number=$((200 + RANDOM % 800))
  [ -e "/tmp/.X$number-lock" ] && continue
  # -noreset: by default the server resets when its last client goes, and
  # refuses the next one while it does (xdotool's checks come and go).
  start_x_server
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
if [ "$x_server_program" = Xorg ]; then
  xrandr --output DUMMY0 --mode 1024x768 >/dev/null 2>&1 || { echo "FAILED: the dummy output takes no 1024x768"; exit 1; }
fi

if [ -n "${WINDOW_MANAGER:-}" ]; then
  wm_log=$(mktemp)
  at_exit+=("rm -f '$wm_log'")
  "$WINDOW_MANAGER" >"$wm_log" 2>&1 &
  window_manager=$!
  at_exit+=("kill $window_manager 2>/dev/null")
  # A window manager announces itself on the root window once it runs.
  manages() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  poll 10 manages || { echo "FAILED: $WINDOW_MANAGER does not start"; cat "$wm_log"; exit 1; }
fi

# The number of visible windows titled exactly TITLE.
windows_titled() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l; }
shows_window() { [ "$(windows_titled "$1")" -ge 1 ]; }
shows_no_window() { [ "$(windows_titled "$1")" -eq 0 ]; }
