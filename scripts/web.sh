#!/usr/bin/env bash
# Builds the browser version of the game and, with --serve, serves it on this machine's network.
# Usage: ./scripts/web.sh [--libs-only] [--serve [PORT]]
# Every library comes from its Debian source package, built once to WebAssembly under
# build-web/deps; later runs rebuild only the game.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
web=$root/build-web
deps=$web/deps
prefix=$deps/prefix
jobs=${TOVARRA_WEB_JOBS:-3}

libs_only=0
serve_port=
while [ $# -gt 0 ]; do
  case "$1" in
    --libs-only) libs_only=1 ;;
    --serve) serve_port=8080; if [[ "${2:-}" =~ ^[0-9]+$ ]]; then serve_port=$2; shift; fi ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
  shift
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive

install_tools() {
  local missing=()
  for p in emscripten chromium tcl dpkg-dev cmake ninja-build nlohmann-json3-dev libcli11-dev \
           libfmt-dev fonts-dejavu-core python3; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # apt-get source needs a deb-src entry; it uses the mirror the machine already installs from.
  if ! grep -rqs "^Types:.*deb-src\|^deb-src " /etc/apt/sources.list /etc/apt/sources.list.d/; then
    local mirror
    mirror=$(grep -rhs "^URIs:" /etc/apt/sources.list.d/debian.sources | head -1 | awk '{print $2}')
    mirror=${mirror:-http://deb.debian.org/debian}
    local suite
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    printf 'Types: deb-src\nURIs: %s\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$mirror" "$suite" "$suite" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/tovarra-src.sources >/dev/null
    missing+=(update-only)
  fi
  if [ ${#missing[@]} -gt 0 ]; then
    "${sudo_cmd[@]}" apt-get update
    local real=()
    for p in "${missing[@]}"; do [ "$p" = update-only ] || real+=("$p"); done
    if [ ${#real[@]} -gt 0 ]; then
      "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${real[@]}"
    fi
  fi
}

# emcc keeps its compiled system libraries in a cache of our own, since the packaged one is
# read-only; an empty EM_FROZEN_CACHE lets emcc fill it. Its ports (-sUSE_SDL=2 and friends)
# are never used: they would be fetched from the network.
setup_emscripten() {
  export EM_CACHE=$web/em-cache
  export EM_FROZEN_CACHE=
  mkdir -p "$EM_CACHE"
  # A Node from outside Debian does not see Debian's node modules, which emcc's tools use.
  export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
}

fetch_source() {  # package -> prints the unpacked folder
  local pkg=$1
  local dir=$deps/src/$pkg
  if [ ! -f "$dir/.fetched" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source --only-source "$pkg" >/dev/null)
    touch "$dir/.fetched"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

cmake_lib() {  # name source-dir extra-cmake-args...
  local name=$1 src=$2; shift 2
  [ -f "$deps/$name.done" ] && return 0
  echo "=== building $name for the web"
  emcmake cmake -S "$src" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/$name.log" 2>&1 || { tail -30 "$deps/$name.log"; exit 1; }
  cmake --build "$deps/build/$name" --parallel "$jobs" >>"$deps/$name.log" 2>&1 \
    && cmake --install "$deps/build/$name" >>"$deps/$name.log" 2>&1 || { tail -30 "$deps/$name.log"; exit 1; }
  touch "$deps/$name.done"
}

build_sqlite() {
  [ -f "$deps/sqlite.done" ] && return 0
  echo "=== building sqlite for the web"
  local src
  src=$(fetch_source sqlite3)
  # The source package carries no amalgamation; its own makefile writes one with the host's tclsh.
  local gen=$deps/build/sqlite-gen
  mkdir -p "$gen"
  (cd "$gen" && "$src/configure" --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
  mkdir -p "$prefix/include" "$prefix/lib"
  cp "$gen/sqlite3.h" "$prefix/include/"
  # No threads in the page, no extensions to load; the journal stays in memory (set per
  # connection), so no WAL either.
  emcc -O2 -c "$gen/sqlite3.c" -o "$gen/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$gen/sqlite3.o"
  touch "$deps/sqlite.done"
}

build_libs() {
  mkdir -p "$deps"
  build_sqlite
  cmake_lib box2d "$(fetch_source box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF
  cmake_lib freetype "$(fetch_source freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  # SDL's own configure probes a great deal (minutes); it runs once, then the result is kept.
  cmake_lib sdl2 "$(fetch_source libsdl2)" -DSDL_THREADS=OFF -DSDL_TEST=OFF -DSDL_SHARED=OFF \
    -DSDL_STATIC=ON
  cmake_lib sdl2_image "$(fetch_source libsdl2-image)" -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=ON
  cmake_lib sdl2_ttf "$(fetch_source libsdl2-ttf)" -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
  cmake_lib sdl2_mixer "$(fetch_source libsdl2-mixer)" -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
}

install_tools
setup_emscripten
build_libs
[ "$libs_only" = 1 ] && exit 0

# The sounds are rendered at build time by a host program.
echo "=== building the host's sound renderer"
cmake -S . -B "$web/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVARRA_TESTS=OFF \
  -DTOVARRA_BENCH=OFF -DTOVARRA_LAYER_PCH=OFF >/dev/null
cmake --build "$web/host" --parallel "$jobs" --target tovarra_sfxgen

echo "=== building the game for the web"
emcmake cmake -S . -B "$web/game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVARRA_TESTS=OFF \
  -DTOVARRA_BENCH=OFF -DTOVARRA_WEB_DEPS="$prefix" \
  -DTOVARRA_SFXGEN_EXECUTABLE="$web/host/tovarra_sfxgen"
cmake --build "$web/game" --parallel "$jobs"
echo "=== the game is in $web/game/tovarra.html"

if [ -n "$serve_port" ]; then
  echo "=== serving on http://0.0.0.0:$serve_port/tovarra.html"
  cd "$web/game" && exec python3 -m http.server "$serve_port"
fi
