#!/usr/bin/env bash
# Builds the Debian package from the build tree, unpacks it into a scratch
# root and checks what it holds and depends on; as root, also installs it
# into a root of its own with dpkg and removes it again, which must leave
# nothing behind. lintian, when there, must report no error (scripts/package
# runs it).
set -u
package=$1 build=$2
for tool in dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

deb=$("$package" --build-dir "$build" --out "$work/out") || { echo "FAILED: no package"; exit 1; }
dpkg-deb -x "$deb" "$work/root"
echo "files:"
(cd "$work/root" && find . -type f | sort)

for file in usr/bin/quorvane usr/share/applications/quorvane-settings.desktop usr/share/applications/quorvane.desktop \
            etc/xdg/autostart/quorvane-idle.desktop usr/share/applications/screensavers/quorvane.desktop \
            usr/share/xscreensaver/config/quorvane.xml \
            usr/share/man/man1/quorvane.1.gz usr/share/doc/quorvane/copyright usr/share/doc/quorvane/changelog.gz \
            usr/share/quorvane/home/index.html \
            usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/quorvane.png; do
  [ -f "$work/root/$file" ] || fail "the package lacks $file"
done
grep -qx 'Exec=/usr/bin/quorvane c' "$work/root/usr/share/applications/quorvane-settings.desktop" ||
  fail "the menu entry does not start /usr/bin/quorvane"
grep -qx 'Icon=quorvane' "$work/root/usr/share/applications/quorvane-settings.desktop" || fail "the menu entry has no icon"
file "$work/root/usr/bin/quorvane" | grep -q ', stripped' || fail "the program is not stripped"
# Each entry starts the installed program with its switch: the saver now, the
# idle start at login, the display mode for mate-screensaver.
for entry in "usr/share/applications/quorvane.desktop:s" "etc/xdg/autostart/quorvane-idle.desktop:--idle" \
             "usr/share/applications/screensavers/quorvane.desktop:--root"; do
  grep -qx "Exec=/usr/bin/quorvane ${entry#*:}" "$work/root/${entry%%:*}" || fail "${entry%%:*} does not run quorvane ${entry#*:}"
done
grep -qx 'Name=Quorvane Screen Saver' "$work/root/usr/share/applications/quorvane.desktop" || fail "the saver's menu entry is misnamed"
[ "$(readlink "$work/root/usr/libexec/xscreensaver/quorvane")" = ../../bin/quorvane ] ||
  fail "xscreensaver's folder of modes does not link the program"
grep -q '<command arg="--root"/>' "$work/root/usr/share/xscreensaver/config/quorvane.xml" ||
  fail "xscreensaver's description does not start the display mode"
dpkg-deb -I "$deb" conffiles | grep -qx /etc/xdg/autostart/quorvane-idle.desktop || fail "the autostart entry is no conffile"

depends=$(dpkg-deb -f "$deb" Depends)
for pkg in libc6 libqt6widgets6 libjpeg62-turbo libglib2.0-0 qt6-qpa-plugins fonts-liberation; do
  [[ ", $depends," == *", $pkg"[\ ,]* ]] || fail "the package does not depend on $pkg: $depends"
done

# The unpacked program runs, from wherever it is, and the package's version
# is the build's, as the program prints it.
version=$(env -u DISPLAY "$work/root/usr/bin/quorvane" --version | head -n 1)
[ "$version" = "The Quorvane Screen Saver 4.0" ] || fail "the unpacked program says '$version'"
build_line=$(env -u DISPLAY "$work/root/usr/bin/quorvane" --version | sed -n 2p)
[ "$build_line" = "build $(dpkg-deb -f "$deb" Version)" ] ||
  fail "the package's version $(dpkg-deb -f "$deb" Version) is not the program's '$build_line'"
for field in Homepage Maintainer Recommends Suggests; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "the package has no $field"
done
[[ "$(dpkg-deb -f "$deb" Maintainer)" != *example.* ]] || fail "the package's maintainer is a placeholder"

if [ "$(id -u)" -eq 0 ]; then
  target=$work/target
  mkdir -p "$target/var/lib/dpkg/info" "$target/var/lib/dpkg/updates"
  touch "$target/var/lib/dpkg/status" "$target/var/lib/dpkg/available"
  dpkg --root="$target" --force-depends --force-script-chrootless -i "$deb" >/dev/null 2>&1 || fail "dpkg does not install it"
  [ -x "$target/usr/bin/quorvane" ] || fail "the installed root has no program"
  dpkg --root="$target" --purge quorvane >/dev/null 2>&1 || fail "dpkg does not remove it"
  left=$(cd "$target" && find . -path ./var -prune -o -type f -print)
  [ -z "$left" ] || fail "removing it leaves $left"
fi

[ "$failures" -eq 0 ] && echo "passed"
