# Sourced by the end-to-end harnesses (xvfb.sh, weston.sh): commands run
# when the script ends, and waiting for a state instead of sleeping.

# Commands run when the script ends, last added first.
at_exit=()
run_at_exit() {
  for ((i = ${#at_exit[@]} - 1; i >= 0; i--)); do eval "${at_exit[i]}"; done
}
trap run_at_exit EXIT

# Runs COMMAND every tenth of a second until it succeeds, for at most
# SECONDS; false when it never did. The tests wait for states this way, so
# that a loaded machine only makes them slower.
poll() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}

# A process that has ended is gone even while it waits to be reaped: one
# whose parent went before it (a screen saver's mode, left by the daemon's
# helper) waits for init, which may reap only now and then.
gone() { ! kill -0 "$1" 2>/dev/null || [ "$(ps -o stat= -p "$1" 2>/dev/null | cut -c1)" = Z ]; }

# Gives process PID five seconds to end; false when it is still running.
ends_soon() { poll 5 gone "$1"; }

# True while process PID keeps running for SECONDS.
keeps_running() { ! poll "$2" gone "$1"; }

# Gives process PID five seconds to end; true when it ended with status
# STATUS (0 unless given). $ended tells how it ended: its status, or
# "running".
ended_with() {
  ended=running
  ends_soon "$1" || return 1
  wait "$1"
  ended=$?
  [ "$ended" -eq "${2:-0}" ]
}
