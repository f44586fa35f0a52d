#!/usr/bin/env bash
# Builds the game for the browser into build-web/: the page, varnique.js and varnique.wasm, and
# varnique.data with the resources. The resources come from the native build's baking (build/),
# the libraries from tools/web/build-libs.sh; the sounds and pictures are compact copies (the
# native build writes the sounds to build/res-compact, compact_pictures.py the pictures beside them
# and the page's folder, build/res-web, with each compact copy in place of its original). That folder
# is split in two (split_resources.py): the first screens' files go in varnique.data, the rest in
# varnique-more.data, which the page fetches once the game has started.
set -euo pipefail
cd "$(dirname "$0")/../.."
native=${BUILD:-build}
out=${WEB_BUILD:-build-web}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
export JOBS=$jobs
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
[ -f "$native/CMakeCache.txt" ] ||
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DVARNIQUE_TESTS=OFF -DVARNIQUE_BENCH=OFF >/dev/null
cmake --build "$native" -j "$jobs" --target varnique_assets
python3 tools/web/compact_pictures.py "$native/res" "$native/res-compact" "$native/res-web"
python3 tools/web/split_resources.py "$native/res-web" tools/web/first_files.txt "$native/res-first" "$native/res-rest"
libs=$(tools/web/build-libs.sh | tail -n 1)
emcmake cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DVARNIQUE_WEB_LIBS="$libs" \
  -DCMAKE_FIND_ROOT_PATH="$libs" -DCMAKE_PREFIX_PATH="$libs" -DVARNIQUE_WEB_RES="$PWD/$native/res-first" \
  -DVARNIQUE_WEB_MORE="$PWD/$native/res-rest" >/dev/null
cmake --build "$out" -j "$jobs"
echo "varnique: the page is $out/index.html (serve it with make web-serve)"
