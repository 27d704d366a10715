#!/usr/bin/env bash
# The web button on a desktop whose web browser takes arguments: the saver
# starts it with those arguments as the desktop entry writes them and the
# home page after them, and ends.
set -u
program=$1
source "$(dirname "$0")/saver_session.sh"

# A desktop of its own: a recording browser as the handler of web addresses,
# and a terminal editor as the one for HTML files, which must not be started.
write_desktop() {
  local apps=$work/data/applications browser="$work/Web Apps/Web View"
  mkdir -p "$apps" "$work/Web Apps" "$XDG_CONFIG_HOME"
  printf '#!/bin/sh\nfor a in "$0" "$@"; do printf "%%s\\n" "$a"; done > "%s/started.tmp"\nmv "%s/started.tmp" "%s/started"\n' \
    "$work" "$work" "$work" >"$browser"
  chmod +x "$browser"
  printf '[Desktop Entry]\nType=Application\nName=Web View\nExec="%s" --New-Window %%u\nMimeType=x-scheme-handler/http;text/html;\n' \
    "$browser" >"$apps/webview.desktop"
  printf '[Desktop Entry]\nType=Application\nName=Editor\nExec=/bin/true %%F\nTerminal=true\nMimeType=text/html;\n' \
    >"$apps/editor.desktop"
  printf '[Default Applications]\nx-scheme-handler/http=webview.desktop\ntext/html=editor.desktop\n' \
    >"$XDG_CONFIG_HOME/mimeapps.list"
  export XDG_DATA_HOME=$work/data XDG_DATA_DIRS=$work/system XDG_CONFIG_DIRS=$work/config-system
}
write_desktop
start_saver

# Press the web button at the bottom left.
xdotool mousemove 300 700; sleep 0.3; xdotool mousemove 50 757; sleep 0.5
xdotool click 1
expect_end "the web button"

poll 5 test -f "$work/started" || fail "no browser started"
mapfile -t words <"$work/started"
[ "${#words[@]}" -eq 3 ] || fail "the browser got ${#words[@]} words: ${words[*]}"
[ "${words[0]}" = "$work/Web Apps/Web View" ] || fail "the wrong program started: ${words[0]}"
[ "${words[1]}" = "--New-Window" ] || fail "the browser's argument lost its case: ${words[1]}"
[[ "${words[2]}" == file://*/share/quorvane/home/index.html ]] || fail "the browser got no home page: ${words[2]}"
echo "passed"
