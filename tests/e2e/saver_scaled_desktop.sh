#!/usr/bin/env bash
# `quorvane s` on a 2560×1440 desktop scaled by SETTING (QT_SCALE_FACTOR=F
# or Xft.dpi=D): the window covers exactly the screen, and the canvas, made
# larger by the saver itself, fills its height (its red bottom line lies on
# the screen's last row); afterwards a key still ends the saver.
set -u
program=$1
setting=$2
XVFB_SCREEN=2560x1440x24
EXTRA_TOOLS="import xwininfo xrdb"
source "$(dirname "$0")/../support/xvfb.sh"
fail() { echo "FAILED ($setting): $*"; exit 1; }
work=$(mktemp -d)
at_exit+=("rm -rf '$work'")
export XDG_CONFIG_HOME=$work/config

case $setting in
  QT_SCALE_FACTOR=*) export QT_SCALE_FACTOR=${setting#*=} ;;
  Xft.dpi=*) echo "Xft.dpi: ${setting#*=}" | xrdb -merge ;;
esac

xdotool mousemove 2500 1400
"$program" s &
saver=$!
at_exit+=("kill $saver 2>/dev/null")
saver_window() { xdotool search --onlyvisible --class quorvane 2>/dev/null | head -1; }
has_window() { [ -n "$(saver_window)" ]; }
poll 10 has_window || fail "the saver shows no window"
sleep 1.5
size=$(xwininfo -id "$(saver_window)" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
[ "$size" = 2560x1440 ] || fail "the window is $size, not the screen's 2560x1440"
# A pixel of the screen as R,G,B.
pixel() { import -window root -depth 8 -crop "1x1+$1+$2" +repage txt:- 2>/dev/null | sed -n 's/^[^(]*(\([0-9,]*\)).*/\1/p'; }
[ "$(pixel 1280 1439)" = "208,0,32" ] || fail "the canvas's bottom line is not on the last row: $(pixel 1280 1439)"
[ "$(pixel 100 1439)" = "0,0,0" ] || fail "the screen beside the canvas is not black: $(pixel 100 1439)"

xdotool key a
ends_soon "$saver" || fail "a key does not end the saver"
echo "passed"
