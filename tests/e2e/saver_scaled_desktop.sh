#!/usr/bin/env bash
# `quorvane s` on a desktop of SCREEN (WxH, device pixels, 4:3 or wider)
# scaled by SETTING (QT_SCALE_FACTOR=F or Xft.dpi=D): the saver lays itself
# out for the screen's own pixels, whatever Qt's scale, and shows them one
# to one. The window covers exactly the screen; the canvas fills its height
# (its red bottom line lies on the screen's last row); the logo and the web
# button, which never change, are pixel for pixel those of quorvane-shot's
# unscaled saver on a screen of that size (the same layout, the same scale,
# nothing blurred by the toolkit). A click on a marker shows that country
# (its connector starts there), and a key still ends the saver.
set -u
program=$1
shot=$2
screen=$3
setting=$4
XVFB_SCREEN=${screen}x24
source "$(dirname "$0")/saver_session.sh"
for tool in xwininfo xrdb convert compare; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
fail() { echo "FAILED ($screen, $setting): $*"; cat "$work/stderr" 2>/dev/null; exit 1; }
width=${screen%x*} height=${screen#*x}
printf '[Settings]\nBlobs=1\n' >"$profile"

# Where the 1024×768 canvas lies: the screen's full height, centred.
scale_num=$height scale_den=768
left=$(((width - 1024 * height / 768) / 2))
on_screen_x() { echo $((left + $1 * scale_num / scale_den)); }
on_screen_y() { echo $(($1 * scale_num / scale_den)); }

"$shot" --screen "$screen" --profile-dir "$work/shot-profile" --out "$work/unscaled.png" 2>>"$work/stderr" ||
  fail "quorvane-shot failed"

case $setting in
  QT_SCALE_FACTOR=*) export QT_SCALE_FACTOR=${setting#*=} ;;
  Xft.dpi=*) echo "Xft.dpi: ${setting#*=}" | xrdb -merge ;;
esac

xdotool mousemove $((width - 20)) $((height - 20))
"$program" s 2>"$work/stderr" &
saver=$!
saver_window() { xdotool search --onlyvisible --class quorvane 2>/dev/null | head -1; }
has_window() { [ -n "$(saver_window)" ]; }
poll 10 has_window || fail "the saver shows no window"
size=$(xwininfo -id "$(saver_window)" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
[ "$size" = "$screen" ] || fail "the window is $size, not the screen's $screen"

# A pixel of the screen as R,G,B.
pixel() { import -window root -depth 8 -crop "1x1+$1+$2" +repage txt:- 2>/dev/null | sed -n 's/^[^(]*(\([0-9,]*\)).*/\1/p'; }
bottom_line() { [ "$(pixel $((width / 2)) $((height - 1)))" = "208,0,32" ]; }
poll 10 bottom_line || fail "the canvas's bottom line is not on the last row: $(pixel $((width / 2)) $((height - 1)))"
[ "$left" -eq 0 ] || [ "$(pixel $((left / 2)) $((height - 1)))" = "0,0,0" ] ||
  fail "the screen beside the canvas is not black: $(pixel $((left / 2)) $((height - 1)))"

# Within the logo (200×101 design pixels) and the web button (199×21) at any scale.
logo="150x60+$left+0"
web_button="150x15+$left+$((height - 15))"
for area in "$logo" "$web_button"; do
  convert "$work/unscaled.png" -crop "$area" +repage "$work/expected.png"
  grab seen "$area"
  differing=$(compare -metric AE "$work/expected.png" "$work/seen.png" null: 2>&1)
  [ "$differing" = 0 ] || fail "$differing pixels of $area differ from the unscaled saver's"
done

# A pointer move holds the globe still with its markers: white dots. Each
# move goes more than the saver's threshold from the last; the display
# holds once one of them has arrived.
globe_left=$(on_screen_x 286) globe_top=$(on_screen_y 238) globe_size=$((312 * scale_num / scale_den))
globe="${globe_size}x${globe_size}+${globe_left}+${globe_top}"
corner=0
held() {
  corner=$((1 - corner))
  xdotool mousemove $((width - 40 + 15 * corner)) $((height - 40 + 15 * corner))
  grab a "$globe"; sleep 0.3; grab b "$globe"
  same a b
}
poll 5 held || fail "the display does not hold after a pointer move"
marker=$(convert "$work/a.png" txt:- | awk -F'[,: ]+' '/#FFFFFF/ {print $1, $2; exit}')
[ -n "$marker" ] || fail "the held globe shows no marker"
read -r marker_x marker_y <<<"$marker"
marker_x=$((globe_left + marker_x)) marker_y=$((globe_top + marker_y))
xdotool mousemove "$marker_x" "$marker_y" click 1
red_near_marker() {
  grab near "20x20+$((marker_x - 10))+$((marker_y - 10))"
  convert "$work/near.png" txt:- | grep -qi '#D00020'
}
poll 5 red_near_marker || fail "a click on the marker at $marker_x, $marker_y shows no connector there"

xdotool key a
expect_end "a key press"
echo "passed"
