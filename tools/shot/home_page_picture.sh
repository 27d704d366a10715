#!/usr/bin/env bash
# Draws the home page's picture of the saver (resources/home/screen-800x600.png)
# with the shot tool: an 800×600 true-colour screen on Christmas Day 2026 at
# 14:00 in UTC, the globe held on the Americas and Peru clicked. The picture
# shows the program's own tables and texts, so it is drawn again whenever
# they change (`cmake --build BUILD --target home-page-picture`); the test
# `shot.home_page_picture_is_current` fails while the stored one differs.
#
#   home_page_picture.sh QUORVANE_SHOT [OUT.png]
set -eu
shot=$1
out=${2:-$(dirname "$0")/../../resources/home/screen-800x600.png}
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
# The globe shows the Americas 2.3 s after the start; Peru's marker is then
# at (373, 410).
TZ=UTC QT_QPA_PLATFORM=offscreen "$shot" --screen 800x600 --bits 24 --time "2026-12-25 14:00:30" \
  --profile-dir "$profile" --steps "wait 2300; move 400 300; click left 373 410; wait 500" --out "$out"
