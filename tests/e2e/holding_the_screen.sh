# Sourced by the end-to-end tests of how the saver holds the screen, after
# saver_session.sh, with the x_client helper's path in $x_client: another
# program's window behind the saver that counts the keys reaching it, and
# checks of who holds the input and which window is on top. The profile sets
# the password "ok", so that keys typed at the saver open its prompt rather
# than end it.
cat >"$profile" <<INI
[Settings]
Password=355E
INI
prompt="The Quorvane Screensaver"

# Maps the window of another program ("behind"), focused, as a terminal the
# user was typing into would be.
start_behind() {
  "$x_client" window behind >"$work/behind" &
  behind=$!
  at_exit+=("kill $behind 2>/dev/null")
  poll 20 grep -q mapped "$work/behind" || fail "the other program's window does not show"
}
keys_behind() { grep -c -E '^(key|button)$' "$work/behind"; }
# Types into whatever has the keyboard now; fails when the other program's window got any of it.
nothing_reaches_behind() {
  xdotool type --delay 20 'echo TYPED'
  xdotool key Return
  sleep 0.3
  [ "$(keys_behind)" -eq 0 ] || fail "$(keys_behind) keys reached the other program's window $1"
}

# True when the topmost window on the screen is the saver's.
saver_on_top() { "$x_client" topmost | grep -qi '^quorvane$'; }
saver_window() { xdotool search --onlyvisible --class quorvane 2>/dev/null | head -1; }

# The saver still covers the screen and holds the input; what is typed opens
# its password prompt and reaches nothing else; the prompt closed, the saver
# holds the input again.
still_holds() {
  poll 5 shows_saver || fail "the saver's window is gone $1"
  poll 5 saver_on_top || fail "the saver is not on top $1 (topmost: $("$x_client" topmost))"
  poll 5 input_held || fail "the saver does not hold the input $1"
  nothing_reaches_behind "$1"
  poll 5 shows_window "$prompt" || fail "keys typed at the saver $1 open no password prompt"
  xdotool key Escape
  poll 5 shows_no_window "$prompt" || fail "the password prompt does not close on Escape $1"
  keeps_running "$saver" 1 || fail "the saver ended $1"
  poll 5 input_held || fail "the saver does not hold the input once its prompt closed $1"
}

# A key, then the password, end the saver with status 0.
ends_with_password() {
  xdotool key space
  poll 5 shows_window "$prompt" || fail "a key $1 opens no password prompt"
  xdotool type ok
  xdotool key Return
  expect_end "the password $1"
}
