#!/usr/bin/env bash
# Under the real xscreensaver, with a test ~/.xscreensaver naming the mode:
# -activate shows the saver's globe, -deactivate ends it with no process and
# no shared memory left; a second -activate shows it again. xscreensaver
# runs no display mode as root, so as root the daemon and its mode run as
# nobody.
set -u
program=$1
EXTRA_TOOLS="xscreensaver xscreensaver-command setpriv"
source "$(dirname "$0")/saver_session.sh"

home=$work/home
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
chmod 755 "$work"
cat >"$home/.xscreensaver" <<PREFERENCES
mode: one
selected: 0
timeout: 0:30:00
lock: False
splash: False
fade: False
unfade: False
dpmsEnabled: False
programs: "Quorvane" $program --root \n
PREFERENCES
as_user=(env)
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody:nogroup "$home"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups env)
fi
as_user+=(HOME="$home" XDG_RUNTIME_DIR="$home/runtime" XDG_CONFIG_HOME="$home/.config")
"${as_user[@]}" xscreensaver -no-splash >"$work/xscreensaver.log" 2>&1 &
daemon=$!
at_exit+=("kill $daemon 2>/dev/null")
command() { "${as_user[@]}" xscreensaver-command "$@" >/dev/null 2>&1; }
poll 10 command -time || fail "xscreensaver does not start: $(cat "$work/xscreensaver.log")"

mode() { pgrep -f -x "$program --root"; }
for round in first second; do
  command -activate || fail "xscreensaver refuses -activate"
  poll 10 mode >/dev/null || fail "xscreensaver starts no display mode ($round time)"
  pid=$(mode)
  poll 10 drawn 312x312+286+238 || fail "the globe does not show under xscreensaver ($round time)"
  command -deactivate || fail "xscreensaver refuses -deactivate"
  ends_soon "$pid" || fail "the display mode outlives -deactivate ($round time)"
  ipcs -m -p | awk -v pid="$pid" '$3 == pid { found = 1 } END { exit !found }' &&
    fail "the display mode's shared memory outlives it"
done
echo "passed"
