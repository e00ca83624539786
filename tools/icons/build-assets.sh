#!/usr/bin/env bash
# Rebuilds assets/icon-font/ from the Material icon font.
# Needs: fonts-material-design-icons-iconfont and python3-pil (Debian).
set -euo pipefail
export PYTHONDONTWRITEBYTECODE=1  # keep the source tree free of bytecode caches
here="$(cd "$(dirname "$0")" && pwd)"
/usr/bin/python3 "$here/render_icons.py" --root "$(cd "$here/../.." && pwd)"
