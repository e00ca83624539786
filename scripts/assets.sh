#!/usr/bin/env bash
# Rebuilds every committed asset from its sources, one content tool after another.
set -euo pipefail
cd "$(dirname "$0")/.."
for step in fonts icons artwork games backgrounds quotes; do
  script="tools/$step/build-assets.sh"
  if [ -x "$script" ]; then
    echo "== assets: $step"
    "$script"
  fi
done
