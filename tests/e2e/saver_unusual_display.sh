#!/usr/bin/env bash
# `quorvane s` on a display unlike a desktop's, as the second argument
# names: "no-shm" (an X server without the shared-memory extension) and
# "untrusted" (a client the server trusts with few extensions, as `ssh -X`
# makes it): the saver draws and a key ends it. "pseudocolor" (256 colours
# through a colour map, which the toolkit cannot draw on): the program
# refuses, with status 1 and one line, in either mode.
set -u
program=$1
kind=$2
case $kind in
  no-shm) export XVFB_ARGS="-extension MIT-SHM" ;;
  pseudocolor) export XVFB_SCREEN=1024x768x8 XVFB_ARGS="-cc 3" ;;
esac
source "$(dirname "$0")/saver_session.sh"

# Only the saver is the untrusted client: the test's own tools look on.
if [ "$kind" = untrusted ]; then
  xauth -f "$work/untrusted" generate "$DISPLAY" . untrusted timeout 0 2>/dev/null ||
    fail "the server makes no untrusted authorisation"
  printf '#!/bin/sh\nXAUTHORITY="%s" exec "%s" "$@"\n' "$work/untrusted" "$program" >"$work/untrusted-saver"
  chmod +x "$work/untrusted-saver"
  program=$work/untrusted-saver
fi

if [ "$kind" = pseudocolor ]; then
  for mode in s c; do
    "$program" $mode 2>"$work/stderr" &
    saver=$!
    expect_one_line_failure "$saver" "in mode $mode on a PseudoColor display"
  done
  echo "passed"
  exit 0
fi

start_saver
globe=312x312+286+238
grab globe a
poll 5 changed_from a b "$globe" || fail "the globe does not turn"
keeps_running "$saver" 1 || fail "the saver ended by itself"
xdotool key space
expect_end "a key press"
echo "passed"
