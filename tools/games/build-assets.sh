#!/usr/bin/env bash
# Redraws the icons of the games panel in assets/ (game_*.png). Needs: python3-pil (Debian).
set -euo pipefail
export PYTHONDONTWRITEBYTECODE=1
here="$(cd "$(dirname "$0")" && pwd)"
/usr/bin/python3 "$here/draw_game_icons.py" --root "$(cd "$here/../.." && pwd)"
