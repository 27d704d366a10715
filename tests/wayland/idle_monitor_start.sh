#!/usr/bin/env bash
# `quorvane --idle` in a Wayland session, where the idle time is GNOME's
# compositor's (org.gnome.Mutter.IdleMonitor; `desktop_peer idle_monitor`
# serves it on a session bus of the test's own). The fourth argument names
# the case:
# - gnome: with the idle start on and three seconds of wait the saver
#   appears; a key ends it and, the monitor told of the input, the watcher
#   starts it again after the next wait; turned off, the watcher ends with
#   status 0;
# - none: with no idle monitor on the bus the watcher ends at once with
#   status 1 and a line saying what it needs.
set -u
program=$1 INPUT_HELPER=$2 peer=$3 monitor=$4
source "$(dirname "$0")/wayland_session.sh"
source "$(dirname "$0")/../e2e/desktop_buses.sh"
printf '[Settings]\nIdleStart=1\nIdleSeconds=3\n' >"$profile"

if [ "$monitor" = gnome ]; then
  coproc gnome { exec "$peer" idle_monitor; }
  read -r -t 5 answer <&"${gnome[0]}" || fail "the stand-in idle monitor does not start"
fi
"$program" --idle 2>"$work/stderr" &
watcher=$!
at_exit+=("kill $watcher 2>/dev/null")

if [ "$monitor" = none ]; then
  ended_with "$watcher" 1 || fail "the watcher with no idle time to read: $ended"
  grep -q "GNOME's idle monitor" "$work/stderr" || fail "the watcher does not say what it needs"
  echo "passed"
  exit 0
fi

shows_saver() { drawn 312x312+286+238; }
shows_no_saver() { ! shows_saver; }
for round in first second; do
  poll 10 shows_saver || fail "no saver after the $round idle wait"
  press_key "$KEY_A"
  echo input >&"${gnome[1]}"
  poll 5 shows_no_saver || fail "a key does not end the $round saver the watcher started"
  gone "$watcher" && fail "the watcher ended with the saver"
done

printf '[Settings]\nIdleStart=0\nIdleSeconds=3\n' >"$profile"
ended_with "$watcher" || fail "the watcher with the idle start off: $ended"
echo "passed"
