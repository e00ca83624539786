#!/usr/bin/env bash
# Builds the WebAssembly programs into build/web and lays out the page in out/web/.
# Usage: scripts/web_build.sh
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup_web.sh
prefix="$(./scripts/web_libs.sh)"
mkdir -p build
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
jobs="${JOBS:-$(nproc)}"
# emcmake's emulator flag makes Node 20 exit 9, which try_run would take as a result. Warnings stay
# warnings here: the native build (g++) is the one that fails on them, and clang warns of other
# things, so a clean native change must not break this build. Compiled for size: a phone waits
# for the program's download before its first frame.
emcmake cmake -S . -B build/web -DCMAKE_CROSSCOMPILING_EMULATOR='node;--no-experimental-fetch' \
  -DCMAKE_BUILD_TYPE=Release "-DCMAKE_PREFIX_PATH=$prefix" "-DCMAKE_FIND_ROOT_PATH=$prefix" \
  "-DCMAKE_CXX_FLAGS_RELEASE=-Os -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-Os -DNDEBUG" \
  -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF -DVELMORA_WERROR=OFF >build/web-configure.log 2>&1 ||
  { cat build/web-configure.log; exit 1; }
cmake --build build/web -j "$jobs"
node scripts/web_page.mjs build/web out/web
