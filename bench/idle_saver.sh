#!/usr/bin/env bash
# A timed run under Xvfb: the saver's time from start to first paint, and
# its CPU and memory over a minute of unattended animation, each beside the
# same figures for an empty Qt window in the same run, on a screen of
# 1024×768 or the size given (the saver enlarges its canvas to fill it).
#   bench/idle_saver.sh BUILD_DIR [SECONDS] [WIDTHxHEIGHT]
set -euo pipefail
build=${1:?usage: idle_saver.sh BUILD_DIR [SECONDS] [WIDTHxHEIGHT]}
seconds=${2:-60}
screen=${3:-1024x768}
if [ -z "${INSIDE_XVFB:-}" ]; then
  INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 ${screen}x24" "$0" "$@"
fi
export XDG_CONFIG_HOME=$(mktemp -d)
export QUORVANE_REPORT_FIRST_PAINT=1
unset QT_QPA_PLATFORM QUORVANE_SCREEN

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_kib() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }

measure() {  # name, command...
  local name=$1; shift
  local log=$XDG_CONFIG_HOME/$name.log
  local start=$(date +%s%3N)
  "$@" 2>"$log" &
  local pid=$!
  for _ in $(seq 100); do grep -q "first paint" "$log" && break; sleep 0.05; done
  local painted=$(sed -n 's/first paint at \([0-9]*\) ms/\1/p' "$log" | head -1)
  sleep 2
  local before=$(cpu_ticks $pid)
  sleep "$seconds"
  local after=$(cpu_ticks $pid)
  local rss=$(rss_kib $pid)
  kill $pid; wait $pid 2>/dev/null || true
  awk -v n="$name" -v p="$((painted - start))" -v c="$((after - before))" -v t="$ticks" -v s="$seconds" -v r="$rss" \
    'BEGIN { printf "%-14s first paint %5d ms   CPU %5.2f %% of one core   RSS %6.1f MiB\n", n, p, 100 * c / t / s, r / 1024 }'
}

measure "empty Qt" "$build/bench/reference_empty_window"
measure "quorvane s" "$build/src/quorvane" s
