#!/usr/bin/env bash
# The display mode in plain windows of another program, as xsecurelock and
# xscreensaver give them: two copies side by side, one named by
# XSCREENSAVER_WINDOW with no switch, one by -window-id in hex, each draws
# the whole display at its window's size, takes no grab and shows no window
# of its own. The first follows its window to 1024×768. The third argument
# ends them: TERM or INT (the signal), or gone (the windows are destroyed):
# each ends with status 0 and leaves no shared memory.
set -u
program=$1
peer=$2
end=$3
source "$(dirname "$0")/saver_session.sh"

coproc first { exec "$peer" window 640 480 0 0; }
read -r -t 5 first_window <&"${first[0]}" || fail "no first window"
coproc second { exec "$peer" window 320 240 700 500; }
read -r -t 5 second_window <&"${second[0]}" || fail "no second window"

XSCREENSAVER_WINDOW=$first_window "$program" 2>"$work/stderr" &
first_saver=$!
"$program" -window-id "$(printf '0x%x' "$second_window")" 2>>"$work/stderr" &
second_saver=$!
at_exit+=("kill $first_saver $second_saver 2>/dev/null")

# The 640×480 layout's globe, and the whole of the small window.
poll 10 drawn 200x200+220+140 || fail "nothing drawn in the first window"
poll 10 drawn 320x240+700+500 || fail "nothing drawn in the second window"
# Below the first window, where the larger layout's local clock will be.
drawn 160x60+9+530 && fail "a saver drew outside its window"
"$peer" grab || fail "a display mode grabs the keyboard or the pointer"
shows_saver && fail "a display mode shows a window of its own"

# Larger, the window gets the 1024×768 layout: the globe moves right and down.
echo "1024 768" >&"${first[1]}"
read -r -t 5 _ <&"${first[0]}"
poll 10 drawn 160x60+9+530 || fail "the first saver does not follow its window's size"
poll 10 drawn 320x240+700+500 || fail "the second saver stops drawing"

case "$end" in
  TERM | INT) kill "-$end" "$first_saver" "$second_saver" ;;
  gone) eval "exec ${first[1]}>&- ${second[1]}>&-" ;;
esac
for saver in "$first_saver" "$second_saver"; do
  ends_soon "$saver" || fail "a display mode is still running after $end"
  wait "$saver"
  status=$?
  [ "$status" -eq 0 ] || fail "a display mode ended with status $status after $end"
  ipcs -m -p | awk -v pid="$saver" '$3 == pid { found = 1 } END { exit !found }' &&
    fail "a display mode's shared memory outlives it"
done
grep -q . "$work/stderr" && fail "the display modes wrote: $(cat "$work/stderr")"
echo "passed"
