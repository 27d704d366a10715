#!/usr/bin/env bash
# The idle saver beside its floor and beside an empty window, run side by
# side, each on an X server of its own, at each screen size:
#  - CPU over SECONDS of unattended animation, the program's and its X
#    server's together, beside the floor's (bench/globe_floor: the globe's
#    rectangle put from 32 frames kept enlarged in shared memory, 10 times a
#    second). The window starts 10 s after the start, when the saver keeps
#    the globe's pictures decoded and enlarged (it makes them in its first
#    two turns), and ends before the first minute tick, so the tour never
#    holds the globe inside it.
#  - The time from start to first paint (for the saver, its first picture;
#    for the window, its first paint) beside an empty Qt window covering the
#    screen, the median of FIRST_PAINT_STARTS starts of each in turn
#    (default 15; bench/first_paint.sh), before the side-by-side run.
#  - The resident memory beside the empty window's, and the saver's own
#    account of where its start-up went (QUORVANE_TRACE_START).
# Every figure comes with the ratio; each round also gives the machine's load.
#   bench/idle_saver.sh BUILD_DIR [SECONDS] [ROUNDS] [WIDTHxHEIGHT...]
# (defaults: 45 seconds, 3 rounds, 1024x768 1920x1080 3840x2160)
# SAVER_SETTINGS="Key=value ..." puts those keys in the saver's [Settings]
# (EnlargedFramesMB=128, to weigh another memory for the kept pictures).
set -euo pipefail
build=${1:?usage: idle_saver.sh BUILD_DIR [SECONDS] [ROUNDS] [WIDTHxHEIGHT...]}
seconds=${2:-45}
first_paint_starts=${FIRST_PAINT_STARTS:-15}
rounds=${3:-3}
shift $(($# < 3 ? $# : 3))
sizes=(1024x768 1920x1080 3840x2160)
[ $# -eq 0 ] || sizes=("$@")
if ((seconds > 48)); then
  echo "idle_saver.sh: at most 48 seconds: the tour may hold the globe from the first minute on" >&2
  exit 2
fi
globes=$(cd "$(dirname "$0")/../resources/globe" && pwd)
source "$(dirname "$0")/x_server.sh"
unset QT_QPA_PLATFORM QUORVANE_SCREEN QUORVANE_COLOUR_BITS
work=$(mktemp -d)
trap 'stop_all; rm -rf "$work"' EXIT

# Nanoseconds of CPU of every thread of PID, to the nanosecond (the
# scheduler's own account, where /proc/PID/stat counts 10 ms ticks),
# printed whole as a float: mawk's %d stops at 2^31, 2.1 s of CPU.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%.0f\n", sum }'; }
rss_kib() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }
now_ms() { date +%s%3N; }

# Starts NAME's COMMAND... on its own server of SIZE; sets ${NAME}_pid,
# ${NAME}_server, ${NAME}_start and ${NAME}_log.
launch() {
  local name=$1 size=$2
  shift 2
  start_x "$size"
  local log=$work/$name.log
  local config=$work/$name.config
  mkdir -p "$config"
  if [ "$name" = saver ] && [ -n "${SAVER_SETTINGS:-}" ]; then
    mkdir -p "$config/quorvane"
    printf '[Settings]\n%s\n' "${SAVER_SETTINGS// /$'\n'}" >"$config/quorvane/quor.ini"
  fi
  local start
  start=$(now_ms)
  DISPLAY=$display XDG_CONFIG_HOME=$config QUORVANE_REPORT_FIRST_PAINT=1 QUORVANE_TRACE_START=1 "$@" 2>"$log" &
  pids+=("$!")
  printf -v "${name}_pid" %s "$!"
  printf -v "${name}_server" %s "$server"
  printf -v "${name}_start" %s "$start"
  printf -v "${name}_log" %s "$log"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "-" }'; }
percent() { awk -v ns="$1" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * ns / 1e9 / s }'; }

round() {  # NUMBER SIZE
  local size=$2
  local first_paint
  first_paint=$("$(dirname "$0")/first_paint.sh" "$build" "$first_paint_starts" "$size")
  launch saver "$size" "$build/src/quorvane" s
  launch floor "$size" "$build/bench/globe_floor" "$globes"
  launch empty "$size" "$build/bench/reference_empty_window"
  local settle=$((saver_start + 10000 - $(now_ms)))
  ((settle <= 0)) || sleep "$(awk -v ms="$settle" 'BEGIN { print ms / 1000 }')"
  local -A before after
  local p
  for p in "$saver_pid" "$saver_server" "$floor_pid" "$floor_server" "$empty_pid" "$empty_server"; do
    before[$p]=$(cpu_ns "$p")
  done
  local load
  load=$(cut -d' ' -f1-3 /proc/loadavg)
  sleep "$seconds"
  for p in "$saver_pid" "$saver_server" "$floor_pid" "$floor_server" "$empty_pid" "$empty_server"; do
    after[$p]=$(cpu_ns "$p")
  done
  local saver_rss empty_rss floor_rss
  saver_rss=$(rss_kib "$saver_pid")
  empty_rss=$(rss_kib "$empty_pid")
  floor_rss=$(rss_kib "$floor_pid")
  stop_all
  used() { echo $((after[$1] - before[$1])); }
  local saver_total=$(($(used "$saver_pid") + $(used "$saver_server")))
  local floor_total=$(($(used "$floor_pid") + $(used "$floor_server")))
  local empty_total=$(($(used "$empty_pid") + $(used "$empty_server")))
  echo "round $1, $size, load $load (1, 5, 15 min)${SAVER_SETTINGS:+, with $SAVER_SETTINGS}"
  printf '  CPU, %% of one core   program  X server  together\n'
  printf '    quorvane s         %7s  %8s  %8s   %s x floor\n' "$(percent "$(used "$saver_pid")")" \
    "$(percent "$(used "$saver_server")")" "$(percent "$saver_total")" "$(ratio "$saver_total" "$floor_total")"
  printf '    floor              %7s  %8s  %8s\n' "$(percent "$(used "$floor_pid")")" \
    "$(percent "$(used "$floor_server")")" "$(percent "$floor_total")"
  printf '    empty Qt window    %7s  %8s  %8s\n' "$(percent "$(used "$empty_pid")")" \
    "$(percent "$(used "$empty_server")")" "$(percent "$empty_total")"
  echo "  $first_paint"
  printf '  RSS                  %5.1f MiB, empty window %5.1f MiB   %s x empty (floor %.1f MiB)\n' \
    "$(awk -v k="$saver_rss" 'BEGIN { print k / 1024 }')" "$(awk -v k="$empty_rss" 'BEGIN { print k / 1024 }')" \
    "$(ratio "$saver_rss" "$empty_rss")" "$(awk -v k="$floor_rss" 'BEGIN { print k / 1024 }')"
  sed -n '/start-up, ms since/,/of that:/s/^/  /p' "$saver_log"
}

for ((r = 1; r <= rounds; r++)); do
  for size in "${sizes[@]}"; do round "$r" "$size"; done
done
