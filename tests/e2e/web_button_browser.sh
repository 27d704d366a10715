#!/usr/bin/env bash
# The web button of an installed saver whose tree was moved since, on a
# desktop whose web browser takes arguments: the saver starts it with those
# arguments as the desktop entry writes them and the home page of the tree
# where it is now after them, and ends.
# Arguments: the program, cmake, and the build folder to install from.
set -u
cmake=$2 build=$3
source "$(dirname "$0")/saver_session.sh"

"$cmake" --install "$build" --prefix "$work/first" >/dev/null || fail "the build does not install"
mv "$work/first" "$work/moved tree"
program="$work/moved tree/bin/quorvane"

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
xdotool mousemove 50 757 click 1
expect_end "the web button"

poll 5 test -f "$work/started" || fail "no browser started"
mapfile -t words <"$work/started"
[ "${#words[@]}" -eq 3 ] || fail "the browser got ${#words[@]} words: ${words[*]}"
[ "${words[0]}" = "$work/Web Apps/Web View" ] || fail "the wrong program started: ${words[0]}"
[ "${words[1]}" = "--New-Window" ] || fail "the browser's argument lost its case: ${words[1]}"
[ "${words[2]}" = "file://$work/moved%20tree/share/quorvane/home/index.html" ] ||
  fail "the browser got another page: ${words[2]}"
[ -f "$work/moved tree/share/quorvane/home/index.html" ] || fail "the home page is not installed"
echo "passed"
