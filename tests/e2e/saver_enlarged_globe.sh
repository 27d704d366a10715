#!/usr/bin/env bash
# On a screen the canvas is enlarged to fill, the turning globe is put
# straight from its kept enlargements once they are kept (from the second
# turn on): what the screen shows of the globe, caught while it turns, is
# then exactly one of the 32 frames the shot tool draws headless. With a
# third argument, that many megabytes for the kept pictures (0: every step
# enlarges again, and the picture goes through the segment of narrow
# rectangles, which then wraps every other step; 8: too little for any one
# picture, so every step enlarges again aside, into rows put from where
# they are made and written again as soon as the server has read them).
set -u
program=$1
shot=$2
megabytes=${3:-}
export XVFB_SCREEN=1920x1080x24
source "$(dirname "$0")/saver_session.sh"
[ -z "$megabytes" ] || printf '[Settings]\nEnlargedFramesMB=%s\n' "$megabytes" >"$profile"

# The globe's rectangle at 1920×1080: the canvas is 1440×1080 from x 240.
globe=439x440+642+334
start_saver
# Enlarged in the first two turns (6.4 s), kept from the second.
sleep 8
for catch in 1 2 3; do
  grab "live$catch" "$globe"
  sleep 0.35
done
same live1 live2 && same live2 live3 && fail "the globe does not turn"

for frame in $(seq 0 31); do
  QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$work/shot "$shot" --screen 1920x1080 \
    --steps "wait $((frame * 100))" --out "$work/screen.png" 2>/dev/null ||
    fail "the shot tool failed for frame $frame"
  convert "$work/screen.png" -crop "$globe" +repage "$work/frame$frame.png"
done
# Pixels only: the files' metadata may differ.
same_pixels() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" = 0 ]; }
for catch in 1 2 3; do
  found=
  for frame in $(seq 0 31); do
    if same_pixels "live$catch" "frame$frame"; then found=$frame; break; fi
  done
  [ -n "$found" ] || fail "the globe caught turning ($catch) is none of the 32 frames drawn headless"
done
xdotool key space
expect_end "a key press"
echo "passed"
