# Sourced by the end-to-end test scripts, after they set SCRIPT_ARGS to their
# own arguments and EXTRA_TOOLS to the tools they need beyond xvfb-run and
# xdotool: skips the test (exit 77) when a tool is missing, and reruns the
# script on a fresh 1024×768 X server.
for tool in xvfb-run xdotool ${EXTRA_TOOLS:-}; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
if [ -z "${INSIDE_XVFB:-}" ]; then
  INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "${SCRIPT_ARGS[@]}"
fi
unset QT_QPA_PLATFORM QUORVANE_SCREEN QUORVANE_COLOUR_BITS

# Gives process PID five seconds to end; false when it is still running.
ends_soon() {
  for _ in $(seq 50); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  ! kill -0 "$1" 2>/dev/null
}
