#!/usr/bin/env bash
# Installs the Debian 12 packages the saver needs to build and run.
#   --tests         also what the tests, the benchmarks and the packaging tools need
#   --assets        also what the asset generator (tools/assets) needs
#   --list-runtime  installs nothing: prints the run-time packages, one a line
#                   (scripts/package makes them the package's dependencies)
# Idempotent: packages already present are skipped; sudo is used only when not root.
set -euo pipefail

# What the installed saver needs at run time.
RUNTIME_PACKAGES=(
  fonts-liberation fonts-dejavu-extra fontconfig qt6-qpa-plugins libcctz2 tzdata
  shared-mime-info
)
# What building it needs.
BUILD_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libxcb1-dev libxcb-shm0-dev libxcb-screensaver0-dev libxcb-dpms0-dev libxcb-xfixes0-dev libx11-dev
  libjpeg62-turbo-dev libglib2.0-dev libcctz-dev
  # Qt's platform interface, for the Wayland connection Qt's plugin opened.
  qt6-base-private-dev
  binutils-mingw-w64-x86-64 cpp
)
# What the tests, the benchmarks and the package build need.
TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  xvfb xauth xdotool imagemagick x11-utils x11-xserver-utils
  openbox wmctrl xserver-xorg-core xserver-xorg-video-dummy gdb
  faketime
  # ps and pgrep, which the end-to-end tests look at processes with.
  procps
  # The lockers and desktop screen saver the saver gives way to and draws in.
  i3lock xscreensaver
  locales-all
  python3
  dpkg-dev lintian file shellcheck
  # Common on desktops, and a monospace font whose spacing fontconfig leaves
  # out: the font tests must pass with it as with the saver's own fonts.
  fonts-noto-mono
  # The Wayland end-to-end tests: headless weston, its module headers for the
  # test seat, and Qt's Wayland platform; headless sway, its screenshots, its
  # idle tool, and what the client that plugs the test's devices into it is
  # built from.
  weston libweston-10-dev qt6-wayland
  sway grim swayidle libwayland-dev libxkbcommon-dev
)
# What the asset generator needs.
ASSET_PACKAGES=(
  python3 python3-numpy python3-pil librsvg2-bin r-cran-spdata
)

PACKAGES=("${RUNTIME_PACKAGES[@]}" "${BUILD_PACKAGES[@]}")
for flag in "$@"; do
  case "$flag" in
    --tests) PACKAGES+=("${TEST_PACKAGES[@]}") ;;
    --assets)
      PACKAGES+=("${ASSET_PACKAGES[@]}")
      # The generator runs on Node; a machine that already has a Node of its own
      # keeps it (Debian's nodejs package conflicts with a separately installed npm).
      command -v node >/dev/null 2>&1 || PACKAGES+=(nodejs npm)
      ;;
    --list-runtime) printf '%s\n' "${RUNTIME_PACKAGES[@]}"; exit 0 ;;
    *) echo "usage: $0 [--tests] [--assets] | --list-runtime" >&2; exit 2 ;;
  esac
done

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
