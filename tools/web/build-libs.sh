#!/usr/bin/env bash
# Builds the libraries of the browser build (zlib, libpng, libwebp, FreeType, SDL2, SDL2_ttf) as static
# WebAssembly libraries from Debian's own source packages, into a cached prefix. Emscripten's own
# library ports would download at build time, which this build never does.
# Usage: tools/web/build-libs.sh [PREFIX]   (prints the prefix on its last line)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# Debian's current source of each library: a machine builds whatever its archive serves now (a pinned
# point release disappears from the archive at the next one); the versions used are written to the
# build's log and to sources.txt in the prefix.
sources=(zlib libpng1.6 freetype libsdl2 libsdl2-ttf libwebp)
key=$(printf '%s\n' "${sources[@]}" | cat - "$here/build-libs.sh" | sha256sum | cut -c1-12)
prefix=${1:-${VARNIQUE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/varnique/web-libs}/$key}
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
for tool in emcmake emmake emcc; do
  command -v "$tool" >/dev/null || { echo "varnique: $tool is missing (Debian package emscripten)" >&2; exit 1; }
done
# Debian's node may not be the one on PATH; emscripten's tools need Debian's modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# apt-get source needs the source lists of the suites the machine already uses.
if [ -z "$(apt-cache showsrc zlib 2>/dev/null | head -n 1)" ]; then
  list=/etc/apt/sources.list.d/varnique-web-sources.sources
  echo "varnique: adding Debian's source lists ($list) for the web libraries" >&2
  sources_text=$(
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] && [ "$f" != "$list" ] && awk 'BEGIN{RS=""; ORS="\n\n"} /(^|\n)Types:[^\n]*deb( |$|\n)/ {sub(/Types:[^\n]*/, "Types: deb-src"); print}' "$f"
    done
  )
  if [ -z "$sources_text" ] && [ -f /etc/apt/sources.list ]; then
    list=/etc/apt/sources.list.d/varnique-web-sources.list
    sources_text=$(sed -n 's/^deb \([^#]*\)$/deb-src \1/p' /etc/apt/sources.list)
  fi
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
  printf '%s\n' "$sources_text" | "${as_root[@]}" tee "$list" >/dev/null &&
    "${as_root[@]}" apt-get update -q >&2 ||
    { echo "varnique: could not add Debian's source lists; add deb-src entries and run apt-get update" >&2; exit 1; }
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
echo "varnique: fetching the web libraries' Debian sources" >&2
apt-get source -q --download-only "${sources[@]}" >&2
ls ./*.dsc | sed 's|^\./||; s|\.dsc$||' >sources.txt
echo "varnique: the web libraries' sources: $(tr '\n' ' ' <sources.txt)" >&2
mkdir src
for t in zlib_*.orig.tar.* libpng1.6_*.orig.tar.* freetype_*dfsg.orig.tar.xz libsdl2_*.orig.tar.* libsdl2-ttf_*.orig.tar.* \
  libwebp_*.orig.tar.gz; do
  tar -xf "$t" -C src
done
ls src >&2
# Each build stages in a folder of its own beside the prefix, so two builds at once do not meet.
mkdir -p "$(dirname "$prefix")"
staging=$(mktemp -d "$prefix.part.XXXXXX")
chmod 755 "$staging"
trap 'rm -rf "$work" "$staging"' EXIT
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
build() { # NAME SOURCE-DIR CMAKE-ARGS...
  local name=$1 dir=$2
  shift 2
  echo "varnique: building $name for the web" >&2
  emcmake cmake -S "$dir" -B "build-$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$staging" \
    -DCMAKE_PREFIX_PATH="$staging" -DCMAKE_FIND_ROOT_PATH="$staging" -DBUILD_SHARED_LIBS=OFF "$@" >"log-$name" 2>&1 ||
    { tail -40 "log-$name" >&2; return 1; }
  cmake --build "build-$name" -j "$jobs" >>"log-$name" 2>&1 && cmake --install "build-$name" >>"log-$name" 2>&1 ||
    { tail -40 "log-$name" >&2; return 1; }
}
# zlib's CMake insists on a shared library, which the web has not: its own configure makes it static.
echo "varnique: building zlib for the web" >&2
(cd src/zlib-* && emconfigure ./configure --static --prefix="$staging" && emmake make -j "$jobs" libz.a &&
  emmake make install) >log-zlib 2>&1 || { tail -40 log-zlib >&2; exit 1; }
# The page's pictures are lossless WebP: only the decoder is linked; no threads, no SIMD in a page.
build libwebp src/libwebp-* -DWEBP_ENABLE_SIMD=OFF -DWEBP_USE_THREAD=OFF -DWEBP_BUILD_ANIM_UTILS=OFF \
  -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF \
  -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF
build libpng src/libpng-* -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$staging"
# The game's font is OpenType with CFF outlines: FreeType registers only the modules that read,
# hint and render it, and the other drivers (TrueType, Type 1, bitmap fonts...) stay out of the page.
ft_src=$(echo src/freetype-*)
cat >"$ft_src/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
MODULES
# FreeType on the same zlib as libpng: its own copy of zlib would clash with it at link time.
build freetype "$ft_src" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$staging"
# No loading of shared objects (a page has none to load; asking would abort it), no joysticks.
build sdl2 src/SDL2-* -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_LOADSO=OFF \
  -DSDL_HIDAPI=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF
build sdl2_ttf src/SDL2_ttf-* -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2_DIR="$staging/lib/cmake/SDL2" -DFREETYPE_LIBRARY="$staging/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$staging/include/freetype2"
cp sources.txt "$staging/sources.txt"
touch "$staging/.complete"
# The first build to finish puts its libraries in place; a later one keeps those and drops its own.
mv -T "$staging" "$prefix" 2>/dev/null || [ -f "$prefix/.complete" ] ||
  { echo "varnique: could not put the web libraries in $prefix" >&2; exit 1; }
echo "$prefix"
