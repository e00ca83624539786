#!/usr/bin/env bash
# Redraws the app's own artwork in assets/ (logo, spinner, hints, thumb, marks, arrows).
# Needs: python3-pil (Debian).
set -euo pipefail
export PYTHONDONTWRITEBYTECODE=1  # keep the source tree free of bytecode caches
here="$(cd "$(dirname "$0")" && pwd)"
/usr/bin/python3 "$here/draw_artwork.py" --root "$(cd "$here/../.." && pwd)"
