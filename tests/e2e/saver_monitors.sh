#!/usr/bin/env bash
# `quorvane s` on Xorg's dummy driver with the monitors the second argument
# names: "two" and "three" side by side, "mirrored" (a second output showing
# the first), "two-monitors" (one output split into two monitors), or one
# that changes while the saver runs: "grown" and "shrunk" (the output's
# size), "added" (a second output switched on). Every monitor stays covered
# (the desktop's colour shows nowhere), the saver holds the input, and the
# password ends it. Third argument: "openbox" runs that window manager.
set -u
program=$1
x_client=$2
layout=$3
[ "${4:-}" = openbox ] && export WINDOW_MANAGER=openbox
export X_SERVER=xorg-dummy
EXTRA_TOOLS="xrandr xsetroot convert"
source "$(dirname "$0")/saver_session.sh"
source "$(dirname "$0")/holding_the_screen.sh"

output() { xrandr --addmode "$1" "$2" 2>/dev/null; xrandr --output "$1" --mode "$2" "${@:3}"; }
case $layout in
  two) output DUMMY1 1024x768 --right-of DUMMY0 ;;
  three) output DUMMY1 800x600 --right-of DUMMY0 && output DUMMY2 1280x1024 --right-of DUMMY1 ;;
  mirrored) output DUMMY1 1024x768 --same-as DUMMY0 ;;
  two-monitors)
    output DUMMY0 1920x1080 &&
      xrandr --setmonitor left 960/250x1080/280+0+0 DUMMY0 &&
      xrandr --setmonitor right 960/250x1080/280+960+0 none
    ;;
esac || fail "xrandr cannot set up the $layout monitors"

desktop='#1fe3a7'
xsetroot -solid "$desktop"
# True when no pixel of any monitor shows the desktop (the screen may be
# larger than the monitors together).
covered() {
  import -window root "$work/screen.png" 2>/dev/null || return 1
  local monitor
  for monitor in $(xrandr --listmonitors | awk 'NR > 1 { gsub(/\/[0-9]+/, "", $3); print $3 }'); do
    [ "$(convert "$work/screen.png" -crop "$monitor" +repage -fill black +opaque "$desktop" -fill white \
      -opaque "$desktop" -format '%[fx:round(mean*w*h)]' info:)" -eq 0 ] || return 1
  done
}

# At its own size, the canvas lies where the test can find the globe.
[ "$layout" = grown ] || [ "$layout" = shrunk ] && echo "FillScreen=0" >>"$profile"
start_behind
start_saver
poll 2 covered || fail "the desktop shows beside the saver on the $layout monitors"

case $layout in
  grown) output DUMMY0 1600x1200 ;;
  shrunk) output DUMMY0 800x600 ;;
  added) output DUMMY1 1024x768 --right-of DUMMY0 ;;
esac || fail "xrandr cannot change the monitors ($layout)"
# One frame after the change would do; a loaded machine may take longer.
poll 2 covered || fail "the desktop shows once the monitors changed ($layout)"
# A smaller screen shows the whole saver, not the old one's corner.
size() { xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
fits() { [ "$(size "$(saver_window)")" = "$(size "$(xwininfo -root | awk '/Window id:/ { print $4 }')")" ]; }
if [ "$layout" = grown ] || [ "$layout" = shrunk ]; then
  poll 2 fits ||
    fail "the saver's window is $(size "$(saver_window)") on a screen of $(xdpyinfo | awk '/dimensions:/ { print $2 }') ($layout)"
  # The canvas is centred on the new screen, and the globe turns there.
  read -r width height < <(xdpyinfo | awk '/dimensions:/ { split($2, size, "x"); print size[1], size[2] }')
  globe=312x312+$(((width - 1024) / 2 + 286))+$(((height - 768) / 2 + 238))
  grab turning "$globe"
  poll 5 changed_from turning turned "$globe" || fail "the globe does not turn in the middle of the $layout screen"
fi

still_holds "on the $layout monitors"
poll 2 covered || fail "the desktop shows after the password prompt closed ($layout)"
ends_with_password "on the $layout monitors"
echo "passed"
