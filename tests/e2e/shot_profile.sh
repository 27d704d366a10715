#!/usr/bin/env bash
# quorvane-shot with a profile of one's own: a relative --profile-dir is the
# profile's XDG_CONFIG_HOME, and a clock may name a city the table lacks.
set -u
shot=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work"
export HOME="$work/home"
unset XDG_CONFIG_HOME
mkdir -p "$HOME" profile/quorvane
printf '[Settings]\r\nclockname0=Atlantis\r\nclockadjust0=-210\r\ndaylightcode0=3\r\n' > profile/quorvane/quor.ini

run() { "$shot" --screen 640x480 --time "2026-07-01 12:00:00" --steps "wait 500" "$@"; }
run --profile-dir profile --out own.png || fail "a profile naming an unknown city stops the shot"
run --out fresh.png || fail "the shot fails without a profile"
[ -s own.png ] && [ -s fresh.png ] || fail "no picture written"
cmp -s own.png fresh.png && fail "the relative --profile-dir was not read"
"$shot" --bogus x 2>&1 | grep -q "XDG_CONFIG_HOME" || fail "the usage does not say what --profile-dir is"
echo "passed"
