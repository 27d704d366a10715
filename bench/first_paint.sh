#!/usr/bin/env bash
# The saver's first paint beside an empty Qt window's, as the median of many
# starts taken in turn on one X server per screen size: on a shared machine
# one start varies by 2x, and starts taken in turn see the same load.
#   bench/first_paint.sh [--beside OTHER_BUILD_DIR] BUILD_DIR [STARTS] [WIDTHxHEIGHT...]
# (defaults: 15 starts, 1920x1080 3840x2160). --beside alternates a second
# build's saver with the first (a change against its base). The first paint
# is the saver's first picture put (QUORVANE_REPORT_FIRST_PAINT) and the
# window's first paint event, each from just before the program is started.
# Each size prints one line of medians, ratios to the empty window's and
# the machine's load before and after.
set -euo pipefail
beside=
if [ "${1:-}" = --beside ]; then
  beside=${2:?usage: first_paint.sh [--beside OTHER_BUILD_DIR] BUILD_DIR [STARTS] [SIZES...]}
  shift 2
fi
build=${1:?usage: first_paint.sh [--beside OTHER_BUILD_DIR] BUILD_DIR [STARTS] [SIZES...]}
starts=${2:-15}
shift $(($# < 2 ? $# : 2))
sizes=(1920x1080 3840x2160)
[ $# -eq 0 ] || sizes=("$@")
source "$(dirname "$0")/x_server.sh"
unset QT_QPA_PLATFORM QUORVANE_SCREEN QUORVANE_COLOUR_BITS
work=$(mktemp -d)
trap 'stop_all; rm -rf "$work"' EXIT

# Runs COMMAND... on $display until it reports its first paint, ends it, and
# prints the milliseconds from its start to that paint.
first_paint() {
  local log=$work/start.log
  mkdir -p "$work/config"
  local start=$EPOCHREALTIME
  DISPLAY=$display XDG_CONFIG_HOME=$work/config QUORVANE_REPORT_FIRST_PAINT=1 "$@" 2>"$log" &
  local program=$!
  local painted=
  for _ in $(seq 400); do
    painted=$(sed -n 's/^first paint at \([0-9]*\) ms$/\1/p' "$log" | head -1)
    [ -n "$painted" ] && break
    kill -0 "$program" 2>/dev/null || break
    sleep 0.025
  done
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  [ -n "$painted" ] || { echo "first_paint.sh: $1 never painted" >&2; cat "$log" >&2; exit 1; }
  awk -v painted="$painted" -v start="$start" 'BEGIN { printf "%.0f\n", painted - start * 1000 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "-" }'; }

for size in "${sizes[@]}"; do
  start_x "$size"
  load_before=$(cut -d' ' -f1 /proc/loadavg)
  # One untimed start of each first: the program's files into the page cache.
  first_paint "$build/src/quorvane" s >/dev/null
  [ -z "$beside" ] || first_paint "$beside/src/quorvane" s >/dev/null
  first_paint "$build/bench/reference_empty_window" >/dev/null
  : >"$work/saver" && : >"$work/beside" && : >"$work/empty"
  for ((i = 0; i < starts; i++)); do
    first_paint "$build/src/quorvane" s >>"$work/saver"
    [ -z "$beside" ] || first_paint "$beside/src/quorvane" s >>"$work/beside"
    first_paint "$build/bench/reference_empty_window" >>"$work/empty"
  done
  stop_all
  saver=$(median <"$work/saver")
  empty=$(median <"$work/empty")
  line="first paint $size, median of $starts: saver $saver ms, empty window $empty ms, $(ratio "$saver" "$empty") x empty"
  if [ -n "$beside" ]; then
    other=$(median <"$work/beside")
    line+="; beside: $other ms, $(ratio "$other" "$empty") x empty"
  fi
  echo "$line (load $load_before -> $(cut -d' ' -f1 /proc/loadavg))"
done
