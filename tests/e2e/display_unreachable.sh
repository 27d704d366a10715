#!/usr/bin/env bash
# With DISPLAY naming a display nobody serves, the program ends at once in
# every mode with status 1 and one line that names the display.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
number=$((2000 + RANDOM % 5000))
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
export DISPLAY=:$number
for mode in s c ""; do
  timeout 20 "$program" $mode 2>"$work/stderr"
  status=$?
  [ "$status" -eq 1 ] || { echo "FAILED: mode '$mode' ended with status $status"; cat "$work/stderr"; exit 1; }
  lines=$(wc -l <"$work/stderr")
  [ "$lines" -eq 1 ] || { echo "FAILED: mode '$mode' wrote $lines lines, not one"; cat "$work/stderr"; exit 1; }
  grep -q -F ":$number" "$work/stderr" || { echo "FAILED: mode '$mode' does not name the display"; cat "$work/stderr"; exit 1; }
done
echo "passed"
