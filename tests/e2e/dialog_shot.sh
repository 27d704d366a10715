#!/usr/bin/env bash
# A dialog as the shot tool draws it, headless, is the dialog on the screen:
# starts `quorvane s` on a fresh X server, opens the dialog the third argument
# names ("about", from the logo), and compares the dialog's rectangle on the
# screen with the same rectangle of quorvane-shot's picture after the same
# click, pixel for pixel (a dialog whose edit has the focus would differ by
# the focus frame and the text cursor, which a shot leaves out). Escape then
# closes the dialog, and the saver goes on.
set -u
program=$1
shot=$2
dialog=$3
source "$(dirname "$0")/saver_session.sh"
EXTRA_TOOLS="convert compare"
for tool in $EXTRA_TOOLS; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

case $dialog in
  about) title="The Quorvane Screen Saver" click="100 50" ;;
  *) fail "unknown dialog $dialog" ;;
esac
start_saver

# shellcheck disable=SC2086
xdotool mousemove $click click 1
poll 5 shows_window "$title" || fail "the click does not open the $dialog dialog"
eval "$(xdotool search --onlyvisible --name "$title" getwindowgeometry --shell)"
area="${WIDTH}x${HEIGHT}+${X}+${Y}"

"$shot" --screen 1024x768 --profile-dir "$work/shot-profile" \
  --steps "click left $click; shot $work/shot-full.png; key escape" --out "$work/shot-end.png" 2>>"$work/stderr" ||
  fail "quorvane-shot failed"
convert "$work/shot-full.png" -crop "$area" +repage "$work/shot.png"

differing() { compare -metric AE "$work/screen.png" "$work/shot.png" null: 2>&1; }
matches() { grab screen "$area" && [ "$(differing)" = 0 ]; }
poll 2 matches || fail "the shot of the $dialog dialog differs from the screen in $(differing) pixels of $area"

xdotool key Escape
poll 5 shows_no_window "$title" || fail "Escape does not close the $dialog dialog"
keeps_running "$saver" 1 || fail "the saver ended with the $dialog dialog"
echo "passed"
