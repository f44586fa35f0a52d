#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, skipping those already present.
set -u
packages=(
  cmake g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libgl1-mesa-dri libegl-mesa0
  librsvg2-bin fonts-comic-neue python3
  xvfb xauth
  clang-format-14
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
if ! command -v apt-get >/dev/null 2>&1; then
  echo "varnique: please install these Debian packages: ${missing[*]}" >&2
  exit 1
fi
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  run=(sudo -n)
else
  echo "varnique: please install these Debian packages (as root: apt-get install ${missing[*]})" >&2
  exit 1
fi
echo "varnique: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
if ! "${run[@]}" apt-get install -y -q "${missing[@]}" >/dev/null 2>&1; then
  "${run[@]}" apt-get update -q >/dev/null 2>&1
  if ! "${run[@]}" apt-get install -y -q "${missing[@]}"; then
    echo "varnique: could not install: ${missing[*]}" >&2
    exit 1
  fi
fi
