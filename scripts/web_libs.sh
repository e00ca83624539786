#!/usr/bin/env bash
# Builds the app's libraries for WebAssembly from Debian's source packages into a cache outside
# the clone, keyed by the source versions and this script, and prints the install prefix.
# emscripten's own SDL ports download their sources at build time, which fails offline.
# Cache root: VELMORA_WEB_CACHE, else /var/cache/velmora-web when writable, else ~/.cache.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

# Versions the security suite no longer serves are pinned to the main suite's.
sources=(
  libsdl2=2.26.5+dfsg-1 zlib=1:1.2.13.dfsg-1 libpng1.6=1.6.39-2+deb12u5 libjpeg-turbo=1:2.1.5-2
  freetype=2.12.1+dfsg-5+deb12u4 harfbuzz=6.0.0+dfsg-3 libsdl2-ttf=2.20.1+dfsg-2
  libsdl2-image=2.6.3+dfsg-1 sqlitecpp=3.2.1-1 fmtlib=9.1.0+ds1-2 cli11=2.1.2+ds-1
)
key="$( { printf '%s\n' "${sources[@]}"; emcc --version | head -1; cat "$0"; } | sha256sum | cut -c1-16)"

if [ -n "${VELMORA_WEB_CACHE:-}" ]; then root="$VELMORA_WEB_CACHE"
elif mkdir -p /var/cache/velmora-web 2>/dev/null && [ -w /var/cache/velmora-web ]; then root=/var/cache/velmora-web
else root="${XDG_CACHE_HOME:-$HOME/.cache}/velmora-web"; fi
P="$root/libs-$key"
if [ -f "$P/.complete" ]; then echo "$P"; exit 0; fi

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
jobs="${JOBS:-$(nproc)}"
work="$root/work-$key"
rm -rf "$work" "$P"
mkdir -p "$work/src" "$P/lib" "$P/include"
log="$work/build.log"
echo "web-libs: building into $P (log: $log)" >&2
start=$SECONDS

(cd "$work/src" && apt-get source -qq --download-only "${sources[@]}" >>"$log" 2>&1)
for dsc in "$work"/src/*.dsc; do (cd "$work/src" && dpkg-source --no-check -x -q "$dsc" >>"$log" 2>&1); done
srcdir() { ls -d "$work"/src/"$1"-*/ | head -1; }

# emcmake's default emulator flag makes Node 20 exit 9, which try_run then takes as a result.
EMU='-DCMAKE_CROSSCOMPILING_EMULATOR=node;--no-experimental-fetch'
COMMON=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=$P" "-DCMAKE_PREFIX_PATH=$P"
        "-DCMAKE_FIND_ROOT_PATH=$P" -DBUILD_SHARED_LIBS=OFF)
ZLIB=("-DZLIB_LIBRARY=$P/lib/libz.a" "-DZLIB_INCLUDE_DIR=$P/include")
PNG=("-DPNG_LIBRARY=$P/lib/libpng16.a" "-DPNG_PNG_INCLUDE_DIR=$P/include")
JPEG=("-DJPEG_LIBRARY=$P/lib/libjpeg.a" "-DJPEG_INCLUDE_DIR=$P/include")

cmake_lib() {  # name, cmake flags...
  local name=$1; shift
  local b="$work/build-$name"
  echo "web-libs: $name ($((SECONDS - start)) s)" >&2
  emcmake cmake -S "$(srcdir "$name")" -B "$b" "$EMU" "${COMMON[@]}" "$@" >>"$log" 2>&1
  cmake --build "$b" -j "$jobs" >>"$log" 2>&1
  cmake --install "$b" >>"$log" 2>&1
}

# zlib's dfsg tree lacks the Windows resource file its CMake wants; it is 15 C files.
zlib_lib() {
  echo "web-libs: zlib ($((SECONDS - start)) s)" >&2
  local s; s="$(srcdir zlib)"; local b="$work/build-zlib"
  mkdir -p "$b"
  cp "$s/zconf.h.in" "$b/zconf.h"
  for c in "$s"/*.c; do emcc -O2 -DHAVE_UNISTD_H -I"$b" -I"$s" -c "$c" -o "$b/$(basename "$c" .c).o"; done
  emar rcs "$P/lib/libz.a" "$b"/*.o
  cp "$s/zlib.h" "$b/zconf.h" "$P/include/"
}

# SDL2's configure is the long pole (its checks run one by one): start it first, beside the rest.
cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF &
sdl_pid=$!
(
  set -e
  zlib_lib
  cmake_lib libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF "${ZLIB[@]}"
  cmake_lib libjpeg-turbo -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
  cmake_lib freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON "${ZLIB[@]}"
  cmake_lib harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
    -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF \
    "-DFREETYPE_LIBRARY=$P/lib/libfreetype.a" "-DFREETYPE_INCLUDE_DIRS=$P/include/freetype2"
) &
chain_pid=$!
(
  set -e
  # FTS5 and LIKE without blobs as Debian builds its SQLite: the quote database's search index
  # needs both (services/quote_indexes.h).
  cmake_lib sqlitecpp -DSQLITECPP_INTERNAL_SQLITE=ON -DSQLITECPP_RUN_CPPLINT=OFF -DSQLITECPP_RUN_CPPCHECK=OFF \
    -DSQLITECPP_BUILD_TESTS=OFF -DSQLITECPP_BUILD_EXAMPLES=OFF -DSQLITECPP_USE_STACK_PROTECTION=OFF \
    -DSQLITE_OMIT_LOAD_EXTENSION=ON \
    "-DCMAKE_C_FLAGS=-DSQLITE_THREADSAFE=0 -DSQLITE_ENABLE_FTS5 -DSQLITE_LIKE_DOESNT_MATCH_BLOBS"
  cmake_lib fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF
  cmake_lib cli11 -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF
) &
misc_pid=$!
fail=0
wait "$chain_pid" || fail=1
wait "$misc_pid" || fail=1
wait "$sdl_pid" || fail=1
if [ "$fail" = 1 ]; then echo "web-libs: failed, see $log" >&2; tail -30 "$log" >&2; exit 1; fi

cmake_lib libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF \
  "-DSDL2_DIR=$P/lib/cmake/SDL2" "-DFREETYPE_LIBRARY=$P/lib/libfreetype.a" \
  "-DFREETYPE_INCLUDE_DIRS=$P/include/freetype2" "-Dharfbuzz_ROOT=$P" "${ZLIB[@]}"
cmake_lib libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF "-DSDL2_DIR=$P/lib/cmake/SDL2" \
  "${PNG[@]}" "${JPEG[@]}" "${ZLIB[@]}"

printf '%s\n' "${sources[@]}" >"$P/.versions"
touch "$P/.complete"
rm -rf "$work"
echo "web-libs: done in $((SECONDS - start)) s" >&2
echo "$P"
