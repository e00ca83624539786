#!/usr/bin/env bash
# Lays out the web page from a WebAssembly build: the page files, the app, its preloaded assets
# and the photos it fetches on demand.
# Usage: scripts/web_page.sh BUILD_DIR OUT_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:?usage: scripts/web_page.sh BUILD_DIR OUT_DIR}"
out="${2:?usage: scripts/web_page.sh BUILD_DIR OUT_DIR}"
rm -rf "$out"
mkdir -p "$out/assets"
cp web/page/index.html web/page/velmora_page.js web/page/a11y_mirror.js web/page/manifest.webmanifest "$out/"
cp "$build"/web/velmora.js "$build"/web/velmora.wasm "$build"/web/velmora.data "$out/"
cp assets/logo.png "$out/icon-128.png"
cp assets/logob.png "$out/icon-400.png"
cp assets/img*.jpg "$out/assets/"
# The worker's cache is named after the build, so a new build replaces the stored one.
version="$(cat "$out"/velmora.js "$out"/velmora.wasm "$out"/velmora.data "$out"/index.html "$out"/velmora_page.js "$out"/a11y_mirror.js |
           sha256sum | cut -c1-12)"
sed "s/@VERSION@/$version/" web/page/sw.js >"$out/sw.js"
echo "web: $out ($(du -sh "$out" | cut -f1); wasm $(du -h "$out/velmora.wasm" | cut -f1), preloaded $(du -h "$out/velmora.data" | cut -f1))"
