#!/usr/bin/env bash
# Shows the form dialog on a fresh X server and fills it in with xdotool as a
# user would: type a name, tick the box, press Enter; then checks what the
# program received. With "over-saver" after the program, the dialog opens
# over a topmost full-screen window that holds the input grab.
set -u
program=$1
mode=${2:-}
source "$(dirname "$0")/../support/xvfb.sh"

work=$(mktemp -d)
form=
at_exit+=("rm -rf '$work'" '[ -n "$form" ] && kill "$form" 2>/dev/null')
fail() { echo "FAILED: $*"; cat "$work/out"; exit 1; }

"$program" $mode >"$work/out" 2>"$work/err" &
form=$!
poll 10 grep -q '^ready' "$work/out"
read -r _ x y < <(grep '^ready' "$work/out") || fail "the dialog did not open"
window=$(xdotool search --sync --onlyvisible --name "Form Test" | head -n 1)
[ -n "$window" ] || fail "no window named Form Test"
xdotool windowfocus --sync "$window"
# The server delivers the typing, the click and the key in this order.
xdotool type --delay 40 "Ada Lovelace"
xdotool mousemove "$x" "$y" click 1
xdotool key Return

ends_soon "$form" || fail "the dialog is still open after Enter"
wait "$form"
grep -qx 'name=Ada Lovelace' "$work/out" || fail "the name did not arrive"
grep -qx 'remember=1' "$work/out" || fail "the box was not ticked"
grep -qx 'result=1' "$work/out" || fail "the dialog did not end with IDOK"
if [ -n "$mode" ]; then
  ticks=$(sed -n 's/^ticks=//p' "$work/out")
  [ "${ticks:-0}" -gt 5 ] || fail "the window below did not get its timer while the dialog ran"
fi
echo "passed"
