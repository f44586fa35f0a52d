#!/usr/bin/env bash
# Builds the game for the browser into build-web/: the page, varnique.js and varnique.wasm, and
# varnique.data with the resources. The resources come from the native build's baking (build/),
# the libraries from tools/web/build-libs.sh; the sounds are the compact copies the native build
# writes beside them (build/res-compact).
set -euo pipefail
cd "$(dirname "$0")/../.."
native=${BUILD:-build}
out=${WEB_BUILD:-build-web}
jobs=$(nproc 2>/dev/null || echo 2)
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
[ -f "$native/CMakeCache.txt" ] ||
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DVARNIQUE_TESTS=OFF -DVARNIQUE_BENCH=OFF >/dev/null
cmake --build "$native" -j "$jobs" --target varnique_assets
libs=$(tools/web/build-libs.sh | tail -n 1)
emcmake cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DVARNIQUE_WEB_LIBS="$libs" \
  -DCMAKE_FIND_ROOT_PATH="$libs" -DCMAKE_PREFIX_PATH="$libs" -DVARNIQUE_WEB_RES="$PWD/$native/res" \
  -DVARNIQUE_WEB_COMPACT="$PWD/$native/res-compact" >/dev/null
cmake --build "$out" -j "$jobs"
echo "varnique: the page is $out/index.html (serve it with make web-serve)"
