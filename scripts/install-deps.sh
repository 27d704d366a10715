#!/usr/bin/env bash
# Installs everything the build, the tests and the developer tools need on
# Debian 12; with --assets, also what the asset generator (tools/assets) needs.
# Idempotent: packages already present are skipped; sudo is used only when not root.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libxcb1-dev libxcb-shm0-dev
  libjpeg62-turbo-dev libsimpleini-dev libglib2.0-dev
  fonts-liberation fontconfig
  binutils-mingw-w64-x86-64 cpp
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  xvfb xauth xdotool x11-utils imagemagick
  python3
)
if [ "${1:-}" = "--assets" ]; then
  PACKAGES+=(python3-numpy python3-pil librsvg2-bin r-cran-spdata)
  # The generator runs on Node; a machine that already has a Node of its own
  # keeps it (Debian's nodejs package conflicts with a separately installed npm).
  command -v node >/dev/null 2>&1 || PACKAGES+=(nodejs npm)
fi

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
