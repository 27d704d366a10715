# Sourced by the desktop end-to-end tests after saver_session.sh: a session
# bus and a stand-in system bus of the test's own, so that nothing reaches the
# machine's buses (logind cannot run here; `desktop_peer logind` stands in).
for tool in dbus-daemon; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
unset XDG_SESSION_ID

# Starts a bus on a socket in the work folder; sets BUS_ADDRESS.
start_bus() {
  local name=$1
  BUS_ADDRESS=unix:path=$work/$name-bus
  dbus-daemon --session --nofork --nosyslog --address="$BUS_ADDRESS" 2>"$work/$name-bus.log" &
  at_exit+=("kill $! 2>/dev/null")
  poll 5 test -S "$work/$name-bus" || fail "the $name bus does not start"
}
start_bus session
export DBUS_SESSION_BUS_ADDRESS=$BUS_ADDRESS
start_bus system
export DBUS_SYSTEM_BUS_ADDRESS=$BUS_ADDRESS
