# Sourced by the end-to-end saver tests, with their arguments in SCRIPT_ARGS
# and the program in $program: reruns the test on a fresh X server, then
# gives it a work folder, picture helpers, and `quorvane s` started with the
# pointer out of its way ($saver is its process).
EXTRA_TOOLS=import
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"; kill "$saver" 2>/dev/null' EXIT
export XDG_CONFIG_HOME=$work/config

# Saves a part of the screen (WIDTHxHEIGHT+X+Y) as NAME.
grab() { import -window root -crop "$2" +repage "$work/$1.png" 2>/dev/null; }
same() { cmp -s "$work/$1.png" "$work/$2.png"; }
fail() { echo "FAILED: $*"; exit 1; }

xdotool mousemove 900 700
"$program" s &
saver=$!
for _ in $(seq 50); do
  xdotool search --onlyvisible --class quorvane >/dev/null 2>&1 && break
  sleep 0.2
done
sleep 1.5
