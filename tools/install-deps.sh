#!/usr/bin/env bash
# Installs the Debian packages that a task needs and the machine lacks:
#   tools/install-deps.sh [build] [run] [test] [debug] [package] [web]     (default: build run)
# as root directly, as a user through sudo (asking for the password when there is a terminal),
# and otherwise prints the exact command to run and stops.
set -u

# To compile the game and bake its art, sounds and font.
build=(cmake g++ make pkg-config libpng-dev libsdl2-dev libsdl2-ttf-dev libstb-dev libvorbis-dev libwebp-dev
  librsvg2-bin python3 fonts-comic-neue)
# What the built game loads when it runs: GL in a window and off screen (Mesa).
run=(libgl1-mesa-dri libegl-mesa0)
# The tests, the benchmarks (xdotool: input to their windows), the played-in-a-window test, the
# format check and clang-tidy's (its package brings clang-apply-replacements).
test=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool clang-format-14 clang-tidy-14 vorbis-tools)
# The debugger the README suggests for the sanitizer build.
debug=(gdb)
# Making the Debian package (dpkg-shlibdeps) and checking what it holds.
package=(dpkg-dev desktop-file-utils appstream lintian)
# The browser build and its test in headless Chromium (node and npm only where none is on PATH:
# a machine may have its own); pngquant and cwebp make the page's compact pictures.
web=(emscripten chromium pngquant webp)
command -v npm >/dev/null 2>&1 || web+=(nodejs npm)

groups=("$@")
[ ${#groups[@]} -eq 0 ] && groups=(build run)
wanted=()
for g in "${groups[@]}"; do
  case $g in
    build) wanted+=("${build[@]}") ;;
    run) wanted+=("${run[@]}") ;;
    test) wanted+=("${test[@]}") ;;
    debug) wanted+=("${debug[@]}") ;;
    package) wanted+=("${package[@]}") ;;
    web) wanted+=("${web[@]}") ;;
    *) echo "varnique: install-deps.sh: unknown group $g (build, run, test, debug, package or web)" >&2; exit 2 ;;
  esac
done

# One query for all of them; a package dpkg has never heard of is missing too.
installed=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${wanted[@]}" 2>/dev/null | awk '$1 == "ii" {print $2}')
missing=()
for p in "${wanted[@]}"; do
  if ! grep -qx "$p" <<<"$installed" && ! [[ " ${missing[*]} " == *" $p "* ]]; then missing+=("$p"); fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

command_line="sudo apt-get update && sudo apt-get install ${missing[*]}"
if ! command -v apt-get >/dev/null 2>&1; then
  echo "varnique: these Debian packages are needed: ${missing[*]}" >&2
  exit 1
fi
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif ! command -v sudo >/dev/null 2>&1; then
  echo "varnique: these Debian packages are needed; as root, run:" >&2
  echo "  apt-get update && apt-get install ${missing[*]}" >&2
  exit 1
elif sudo -n true 2>/dev/null; then
  as_root=(sudo)
elif [ -t 0 ] && [ -t 2 ]; then
  echo "varnique: installing ${missing[*]} needs root: sudo asks for your password" >&2
  if ! sudo -v; then
    echo "varnique: sudo did not allow it; ask someone with root to run:" >&2
    echo "  $command_line" >&2
    exit 1
  fi
  as_root=(sudo)
else
  echo "varnique: these Debian packages are needed; run:" >&2
  echo "  $command_line" >&2
  exit 1
fi
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)

# A system whose package lists were never fetched (or do not know a package yet) fetches them first.
# Names are compared exactly: apt reads an unknown "g++" as a pattern.
updated=0
known=$(apt-cache pkgnames 2>/dev/null)
unknown=0
for p in "${missing[@]}"; do grep -qxF "$p" <<<"$known" || unknown=1; done
if [ $unknown -eq 1 ]; then
  echo "varnique: fetching the package lists" >&2
  "${apt[@]}" update && updated=1
fi
echo "varnique: installing ${missing[*]}" >&2
if ! "${apt[@]}" install -y --no-install-recommends "${missing[@]}"; then
  # Lists older than the mirror name files that are gone: fetch them and try once more.
  if [ $updated -eq 1 ] || ! "${apt[@]}" update ||
     ! "${apt[@]}" install -y --no-install-recommends "${missing[@]}"; then
    echo "varnique: could not install them; try: $command_line" >&2
    exit 1
  fi
fi
