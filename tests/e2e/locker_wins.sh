#!/usr/bin/env bash
# A locker always wins over the saver. The second argument names the cue:
# `lock` (logind's Lock for this session), `sleep` (PrepareForSleep), or
# `lock_at_password` (the Lock while the saver's password prompt is open:
# the password guards the saver, never the session). A
# forged Lock from a program other than logind changes nothing; the real
# cue ends the saver at once with status 0, its grab released at once, and
# i3lock, started as xss-lock starts it, takes the screen and holds it: a
# key does not unlock it.
set -u
program=$1
peer=$2
cue=$3
EXTRA_TOOLS="i3lock dbus-send"
source "$(dirname "$0")/saver_session.sh"
source "$(dirname "$0")/desktop_buses.sh"

coproc logind { exec "$peer" logind; }
read -r -t 5 answer <&"${logind[0]}" || fail "the stand-in logind does not start"
if [ "$cue" = lock_at_password ]; then
  # The stored form of the password "ok".
  printf '[Settings]\nPassword=355E\n' >"$profile"
fi
start_saver
if [ "$cue" = lock_at_password ]; then
  xdotool key space
  poll 5 shows_window "The Quorvane Screensaver" || fail "a key does not ask for the password"
fi

dbus-send --system --type=signal /org/freedesktop/login1/session/_31 org.freedesktop.login1.Session.Lock
dbus-send --system --type=signal /org/freedesktop/login1 org.freedesktop.login1.Manager.PrepareForSleep boolean:true
keeps_running "$saver" 2 || fail "the saver ended on a signal that did not come from logind"

case "$cue" in
  lock | lock_at_password) kill -USR1 "$logind_PID" ;;
  sleep) kill -USR2 "$logind_PID" ;;
esac
i3lock -n &
locker=$!
at_exit+=("kill $locker 2>/dev/null")
read -r -t 10 answer <&"${logind[0]}" || fail "no word from the stand-in logind"
echo "$answer"
milliseconds=${answer//[!0-9]/}
[ -n "$milliseconds" ] || fail "the keyboard and pointer stay grabbed after the $cue cue"
# The saver lets go within a tenth of a second on an idle machine; a loaded one gets more room.
[ "$milliseconds" -le 1000 ] || fail "the grab was released only after $milliseconds ms"
expect_end "the $cue cue"

keeps_running "$locker" 2 || fail "i3lock could not take the screen"
xdotool key space
xdotool type wrong
xdotool key Return
keeps_running "$locker" 2 || fail "a key unlocked the screen"
echo "passed"
