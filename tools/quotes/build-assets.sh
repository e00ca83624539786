#!/usr/bin/env bash
# Compiles assets/database/source/*.tsv into assets/database/phrases.db.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset release >/dev/null
cmake --build --preset release --target phrasedb_build -j "$(nproc)" >/dev/null
build/release/tools/quotes/phrasedb_build --source assets/database/source --out assets/database/phrases.db
