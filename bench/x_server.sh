# shellcheck shell=bash
# Sourced by the benchmarks that run programs on X servers of their own.
# `start_x SIZE` starts one and sets $display and $server; `stop_all` ends
# it and every process whose pid was added to `pids`.
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$(basename "$0"): $tool is not installed" >&2; exit 2; }
done
pids=()
stop_all() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
}

# A display number of its own (from 200 up, clear of xvfb-run's; a number
# another server holds is refused without harm to it).
start_x() {
  local size=$1
  for _ in $(seq 30); do
    local number=$((200 + RANDOM % 800))
    [ -e "/tmp/.X$number-lock" ] && continue
    Xvfb ":$number" -screen 0 "${size}x24" -nolisten tcp -noreset 2>/dev/null &
    server=$!
    for _ in $(seq 100); do
      kill -0 "$server" 2>/dev/null || break
      if [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$number-lock")" = "$server" ] &&
        DISPLAY=:$number xdotool getdisplaygeometry >/dev/null 2>&1; then
        display=:$number
        pids+=("$server")
        return 0
      fi
      sleep 0.1
    done
    kill "$server" 2>/dev/null || true
  done
  echo "$(basename "$0"): no X server starts" >&2
  exit 1
}
