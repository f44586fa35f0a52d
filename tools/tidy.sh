#!/usr/bin/env bash
# The house's clang-tidy checks (.clang-tidy) over the compile database of a native build:
#   tools/tidy.sh            checks engine/, game/ and app/ and fails on any finding (what CI runs)
#   tools/tidy.sh --fix      renames every name that breaks the naming style, in the whole tree
#   tools/tidy.sh FILE...    checks only these sources
# BUILD names the build (default build/, configured by make test-release); JOBS how many at once.
# --fix also reads the sanitizer build's database (ASAN_BUILD, default build-asan/, made by make
# test-asan) for lines compiled only under the sanitizers, and the browser build's (WEB_BUILD,
# default build-web/, made by make web) for the sources only it compiles; then it formats.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${BUILD:-build}
web_build=${WEB_BUILD:-build-web}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
# The naming check is held in CI once the tree follows it.
naming_enforced=1

want=14
tidy=clang-tidy-$want
apply=clang-apply-replacements-$want
for tool in "$tidy" "$apply"; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "varnique: $tool is needed (Debian package clang-tidy-$want)" >&2
    exit 1
  fi
done
if [ ! -f "$build/compile_commands.json" ]; then
  echo "varnique: no $build/compile_commands.json: configure the build first (make test-release)" >&2
  exit 1
fi

fix=0
files=()
for arg in "$@"; do
  case $arg in
    --fix) fix=1 ;;
    -*) echo "varnique: tidy.sh: unknown option $arg" >&2; exit 2 ;;
    *) files+=("$(realpath "$arg")") ;;
  esac
done

# The sources a database compiles whose path, inside the tree, starts with one of the folders.
sources() {
  local db=$1
  shift
  python3 - "$db" "$root" "$@" <<'EOF'
import json, os, sys
db, root, folders = sys.argv[1], sys.argv[2], tuple(f + "/" for f in sys.argv[3:])
seen = set()
for entry in json.load(open(db)):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    rel = os.path.relpath(path, root)
    if rel.startswith(folders) and path not in seen:
        seen.add(path)
        print(path)
EOF
}

if [ $fix -eq 0 ]; then
  [ ${#files[@]} -gt 0 ] || mapfile -t files < <(sources "$build/compile_commands.json" engine game app)
  checks=()
  [ $naming_enforced -eq 1 ] || checks=(--checks=-readability-identifier-naming)
  log=$(mktemp)
  trap 'rm -f "$log"' EXIT
  status=0
  printf '%s\0' "${files[@]}" |
    xargs -0 -n 1 -P "$jobs" "$tidy" -p "$build" --quiet --warnings-as-errors='*' \
      --header-filter="^$root/(engine|game|app)/" "${checks[@]}" >"$log" 2>/dev/null || status=$?
  if [ $status -ne 0 ]; then
    grep -E '(warning|error):' "$log" | sort -u >&2 || true
    echo "varnique: clang-tidy found the above (see .clang-tidy; tools/tidy.sh --fix renames)" >&2
    exit 1
  fi
  echo "varnique: clang-tidy: ${#files[@]} sources clean"
  exit 0
fi

# --fix: every source of the tree that uses a renamed name must see the rename, tests included.
fixes=$(mktemp -d)
trap 'rm -rf "$fixes"' EXIT
[ ${#files[@]} -gt 0 ] || mapfile -t files < <(sources "$build/compile_commands.json" engine game app tests bench tools)
export TIDY=$tidy FILTER="^$root/(engine|game|app|tests|bench|tools)/"
# Each source's renames into a file of its own; $1 the database's folder, then extra arguments.
rename() {
  local db=$1 n=0
  shift
  export DB=$db EXTRA="$*"
  for f in "${sources_to_rename[@]}"; do
    printf '%s\0%s\0' "$fixes/$(basename "$db").$n.yaml" "$f"
    n=$((n + 1))
  done | xargs -0 -n 2 -P "$jobs" sh -c 'exec "$TIDY" -p "$DB" --quiet --checks="-*,readability-identifier-naming" \
    --header-filter="$FILTER" $EXTRA --export-fixes="$0" "$1" >/dev/null 2>&1' || true
}
sources_to_rename=("${files[@]}")
echo "varnique: renaming over ${#sources_to_rename[@]} sources of $build" >&2
rename "$build"

# Lines compiled only under the sanitizers: the sanitizer build's database, where there is one.
asan_build=${ASAN_BUILD:-build-asan}
if [ -f "$asan_build/compile_commands.json" ]; then
  mapfile -t sources_to_rename < <(sources "$asan_build/compile_commands.json" engine game app tests |
    while read -r f; do ! grep -qE '__SANITIZE_ADDRESS__|VARNIQUE_LSAN' "$f" || echo "$f"; done)
  echo "varnique: renaming over ${#sources_to_rename[@]} sources of $asan_build" >&2
  rename "$asan_build"
fi

# The sources only the browser build compiles, or compiles other code of: its database, with the
# flags em++ adds for its target.
if [ -f "$web_build/compile_commands.json" ] && command -v em++ >/dev/null 2>&1; then
  # The database as the sources are now; a browser build that no longer configures keeps its last.
  cmake -S . -B "$web_build" >/dev/null 2>&1 || echo "varnique: $web_build does not configure again (make web): its last database is read" >&2
  mapfile -t sources_to_rename < <(sources "$web_build/compile_commands.json" engine game app |
    while read -r f; do
      case $f in */web/*) echo "$f" ;; *) ! grep -q EMSCRIPTEN "$f" || echo "$f" ;; esac
    done)
  web_flags=$(em++ --cflags | python3 -c '
import shlex, sys
flags, out = shlex.split(sys.stdin.read()), []
skip = False
for f in flags:
    if skip: skip = False; continue
    if f == "-mllvm": skip = True; continue
    if f.startswith("-Werror"): continue
    out.append(f)
print(" ".join("--extra-arg-before=" + shlex.quote(f) for f in out))')
  echo "varnique: renaming over ${#sources_to_rename[@]} sources of $web_build" >&2
  # shellcheck disable=SC2086
  rename "$web_build" $web_flags
else
  echo "varnique: no $web_build/compile_commands.json (make web): the browser's own sources are not renamed" >&2
fi

# Only files of the tree are changed, and only names: clang-tidy 14 also "renames" the `&` of a
# lambda that captures the variable implicitly, which would change what the lambda captures.
python3 - "$fixes" "$root" <<'EOF2'
import glob, os, re, sys, yaml
folder, root = sys.argv[1], sys.argv[2]
texts = {}
def replaces_a_name(r):
    path = os.path.realpath(r["FilePath"])
    rel = os.path.relpath(path, root)
    if rel.startswith("..") or rel.startswith("build"):
        return False
    if path not in texts:
        texts[path] = open(path, "rb").read()
    old = texts[path][r["Offset"]:r["Offset"] + r["Length"]].decode("utf-8", "replace")
    return re.fullmatch(r"[A-Za-z_]\w*", old) is not None
for name in glob.glob(os.path.join(folder, "*.yaml")):
    doc = yaml.safe_load(open(name)) or {}
    kept = []
    for d in doc.get("Diagnostics", []):
        msg = d.get("DiagnosticMessage", {})
        reps = [r for r in msg.get("Replacements", []) if replaces_a_name(r)]
        if reps:
            msg["Replacements"] = reps
            kept.append(d)
    doc["Diagnostics"] = kept
    yaml.safe_dump(doc, open(name, "w"))
EOF2
"$apply" "$fixes"
tools/format.sh
echo "varnique: renamed; now build, test, and run tools/tidy.sh to see what is left" >&2
