#!/usr/bin/env bash
# `quorvane s` killed outright at the worst moment for its shared memory:
# while it waits for the X server to attach a new segment. No segment of it
# outlives the process.
set -u
program=$1
EXTRA_TOOLS="gdb ipcs"
source "$(dirname "$0")/saver_session.sh"

xdotool mousemove 900 700
# The toolkit's own probe of the extension does not count: only the saver's
# segments, asked for from the platform's code.
cat >"$work/ours.py" <<'PYTHON'
import gdb

class AttachFromThePlatform(gdb.Breakpoint):
    # The first caller with a name is the platform's own code.
    def stop(self):
        frame = gdb.newest_frame().older()
        while frame and not frame.name():
            frame = frame.older()
        return bool(frame) and frame.name().startswith("platform::")

gdb.execute("set breakpoint pending on")
for attach in ("xcb_shm_attach_checked", "xcb_shm_attach_fd_checked", "xcb_shm_attach", "xcb_shm_attach_fd"):
    AttachFromThePlatform(attach)
PYTHON
gdb -q -batch -x "$work/ours.py" -ex run -ex 'info inferiors' -ex bt -ex kill --args "$program" s >"$work/gdb" 2>&1
grep -q -E 'Breakpoint [0-9]+, .* in xcb_shm_attach' "$work/gdb" || fail "the saver never attached shared memory: $(tail -5 "$work/gdb")"
pid=$(awk '/^\* +1 +process/ { print $4 }' "$work/gdb")
[ -n "$pid" ] || fail "no process id in gdb's report"
# Columns of `ipcs -m -p`: shmid owner cpid lpid.
left=$(ipcs -m -p | awk -v pid="$pid" '$3 == pid' | wc -l)
# A leaked segment stays until it is removed by hand: remove it, then fail.
ipcs -m -p | awk -v pid="$pid" '$3 == pid { print $1 }' | xargs -r -n1 ipcrm -m
[ "$left" -eq 0 ] || fail "$left shared-memory segments of the killed saver remain"
echo "passed"
