#!/usr/bin/env bash
# The home page's picture of the saver is what the saver shows today: drawn
# again by its own command, it matches the stored one pixel for pixel.
set -u
shot=$1
stored=$2
command -v compare >/dev/null || { echo "skipped: compare is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$(dirname "$0")/../../tools/shot/home_page_picture.sh" "$shot" "$work/now.png" 2>"$work/stderr" ||
  { echo "FAILED: the picture's command failed"; cat "$work/stderr"; exit 1; }
differing=$(compare -metric AE "$stored" "$work/now.png" null: 2>&1)
[ "$differing" = 0 ] || {
  echo "FAILED: $differing pixels of $stored differ from what the saver shows now;"
  echo "draw it again with: cmake --build <build> --target home-page-picture"
  exit 1
}
echo "passed"
