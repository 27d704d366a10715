# Sourced by the end-to-end saver tests, with the program in $program: starts
# a fresh X server, then gives the test a work folder with the profile (a test may write $profile before
# calling start_saver), picture helpers, and `start_saver` to start
# `quorvane s` with the pointer out of its way ($saver is its process).
EXTRA_TOOLS="${EXTRA_TOOLS:-} import identify"
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

work=$(mktemp -d)
saver=
at_exit+=("rm -rf '$work'" '[ -n "$saver" ] && kill "$saver" 2>/dev/null')
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME/quorvane"
mkdir -m 700 "$XDG_RUNTIME_DIR"
profile=$XDG_CONFIG_HOME/quorvane/quor.ini

# Saves a part of the screen (WIDTHxHEIGHT+X+Y) as NAME.
grab() { import -window root -crop "$2" +repage "$work/$1.png" 2>/dev/null; }
same() { cmp -s "$work/$1.png" "$work/$2.png"; }
fail() { echo "FAILED: $*"; cat "$work/stderr" 2>/dev/null; exit 1; }
# True when the part of the screen now differs from the picture OLD saved as NEW.
changed_from() { grab "$2" "$3" && ! same "$1" "$2"; }
# True when the part of the screen shows more than one colour.
drawn() { grab drawn "$1" && [ "$(identify -format %k "$work/drawn.png")" -gt 1 ]; }

# With the x_client helper in $x_client: true when another client can take
# neither the keyboard nor the pointer.
input_held() { [ "$("$x_client" probe)" = taken ]; }

shows_saver() { xdotool search --onlyvisible --class quorvane >/dev/null 2>&1; }

start_saver() {
  xdotool mousemove 900 700
  "$program" s 2>"$work/stderr" &
  saver=$!
  poll 10 shows_saver || fail "the saver shows no window"
  # The globe's square on a 1024×768 screen is drawn once the saver runs.
  poll 10 drawn 312x312+286+238 || fail "the saver draws nothing"
}

# Ends the test: the saver must end soon with status 0.
expect_end() {
  ends_soon "$saver" || fail "the saver is still running after $1"
  wait "$saver"
  local status=$?
  [ "$status" -eq 0 ] || fail "the saver ended with status $status after $1"
}

# Ends the test's wait on process PID: it must end soon with status 1 and
# one line on standard error (in $work/stderr), WHEN it is over.
expect_one_line_failure() {
  ends_soon "$1" || fail "the program is still running $2"
  wait "$1"
  local status=$?
  [ "$status" -eq 1 ] || fail "the program ended with status $status $2"
  local lines
  lines=$(wc -l <"$work/stderr")
  [ "$lines" -eq 1 ] || fail "the program wrote $lines lines, not one, $2"
  [ "$1" != "$saver" ] || saver=
}
