#!/usr/bin/env bash
# --help, -h, --version and an unknown option: exit status, which stream the
# text goes to, and what it says; with no display at all, as on a console.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# Runs the program with ARGS; sets status, out and err.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$work/config" \
    "$program" "$@" >"$work/out" 2>"$work/err"
  status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

# args | expected status | the stream with the text | a line it must hold
while IFS='|' read -r args want stream line; do
  read -ra words <<<"$args"
  run "${words[@]}"
  [ "$status" -eq "$want" ] || fail "'$args' ended with $status, not $want"
  if [ "$stream" = out ]; then text=$out; quiet=$err; else text=$err; quiet=$out; fi
  grep -qF -- "$line" <<<"$text" || fail "'$args' did not print '$line' on std$stream: $text"
  [ -z "$quiet" ] || fail "'$args' also printed on the other stream: $quiet"
done <<'CASES'
--help|0|out|Usage: quorvane [SWITCH]
-h|0|out|--version               print the version
--help|0|out|QUORVANE_SCREEN=WxH
--help|0|out|~/.config/quorvane/quor.ini
--help|0|out|not a screen lock
--version|0|out|The Quorvane Screen Saver 4.0
--version|0|out|build 4.0
--frobnicate|2|err|quorvane: unknown option --frobnicate
--frobnicate now|2|err|Usage: quorvane [SWITCH]
CASES

run --version
[ "$(head -n 1 "$work/out")" = "The Quorvane Screen Saver 4.0" ] || fail "--version's first line: $out"

# The Windows-style switches the saver does not know still end silently
# (they look at the display first).
mkdir -m 700 "$work/runtime"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" "$program" /p >"$work/out" 2>&1
status=$?
[ "$status" -eq 0 ] && [ ! -s "$work/out" ] || fail "/p ended with $status and printed '$(cat "$work/out")'"
[ ! -e "$work/config" ] || fail "an option touched the settings"

[ "$failures" -eq 0 ] && echo "passed"
