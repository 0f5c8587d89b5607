#!/usr/bin/env bash
# Builds Drovix for the browser into build-web/ and serves it on the loopback address.
#   tools/web.sh                 build, then serve on http://127.0.0.1:8080/ (PORT=... for another port)
#   tools/web.sh --build-only    build and stop (CI)
# SDL2, Bullet and SQLite are built for the web once, from Debian's source packages, into build-web/deps/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
mode=${1:-serve}
case "$mode" in serve | --build-only) ;; *) echo "usage: tools/web.sh [--build-only]" >&2; exit 2 ;; esac

tools/install-deps.sh emscripten nodejs tcl build-essential cmake python3 fonts-dejavu-core \
  nlohmann-json3-dev libcli11-dev libglm-dev libstb-dev

# Debian's emscripten finds its node modules here, and its ports would download: none are used.
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc)
deps=$root/build-web/deps
prefix=$deps/prefix
mkdir -p "$deps"

# The sources, through a private apt configuration (the machine's own lists stay as they are).
fetch_sources() {
  local apt=$deps/apt
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/etc" "$deps/src"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] && sed 's/^Types: deb$/Types: deb-src/' "$f" >"$apt/etc/$(basename "$f")"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt/etc/sources.list"
  fi
  local options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt/etc"
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o Debug::NoLocking=1
    -o APT::Sandbox::User=root)
  apt-get "${options[@]}" update -qq
  (cd "$deps/src" && apt-get "${options[@]}" source --download-only -qq libsdl2 bullet sqlite3)
  for archive in "$deps"/src/*.orig.tar.*; do
    case "$archive" in *orig-www*) continue ;; esac
    tar -xf "$archive" -C "$deps/src"
  done
}

build_deps() {
  local src=$deps/src
  local sdl=$(echo "$src"/SDL2-*) bullet=$(echo "$src"/bullet3-*) sqlite=$(echo "$src"/sqlite3-*)
  emcmake cmake -S "$sdl" -B "$deps/sdl" -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
  cmake --build "$deps/sdl" -j"$jobs" --target install >/dev/null
  # Only the libraries the game links.
  emcmake cmake -S "$bullet" -B "$deps/bullet" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON \
    -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
  cmake --build "$deps/bullet" -j"$jobs" --target BulletDynamics BulletCollision LinearMath >/dev/null
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  cp "$deps"/bullet/src/BulletDynamics/libBulletDynamics.a "$deps"/bullet/src/BulletCollision/libBulletCollision.a \
    "$deps"/bullet/src/LinearMath/libLinearMath.a "$prefix/lib/"
  (cd "$bullet/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  # SQLite's single-file build, made by its own tools (tclsh), then compiled for the web.
  mkdir -p "$deps/sqlite"
  (cd "$deps/sqlite" && "$sqlite/configure" >/dev/null && make -s sqlite3.c >/dev/null)
  emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -c "$deps/sqlite/sqlite3.c" -o "$deps/sqlite/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$deps/sqlite/sqlite3.o"
  cp "$deps/sqlite/sqlite3.h" "$deps/sqlite/sqlite3ext.h" "$prefix/include/"
  # The header-only libraries, alone, so that the web build sees none of the system's other headers.
  cp -r /usr/include/nlohmann /usr/include/CLI /usr/include/glm /usr/include/stb "$prefix/include/"
  touch "$deps/built"
}

if [ ! -e "$deps/built" ]; then
  echo "Building SDL2, Bullet and SQLite for the web (once, into build-web/deps/)"
  [ -d "$deps/src" ] && ls "$deps"/src/SDL2-* >/dev/null 2>&1 || fetch_sources
  build_deps
fi

emcmake cmake -S . -B build-web/game -DCMAKE_BUILD_TYPE=Release -DDROVIX_TESTS=OFF -DDROVIX_WERROR=ON \
  -DDROVIX_WEB_PREFIX="$prefix" >/dev/null
cmake --build build-web/game -j"$jobs"
cp build-web/game/web/* build-web/
rm -f build-web/*.gz
for f in build-web/drovix.wasm build-web/drovix.data build-web/drovix.js; do gzip -9 -k -f "$f"; done
echo "Download, compressed as a server sends it:"
du -cb build-web/drovix.{wasm,data,js}.gz | awk '{printf "  %8.1f kB  %s\n", $1 / 1000, $2}'
rm -f build-web/*.gz

[ "$mode" = --build-only ] && exit 0
port=${PORT:-8080}
echo "Serving the game at http://127.0.0.1:$port/ (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
