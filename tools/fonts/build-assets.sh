#!/usr/bin/env bash
# Rebuilds assets/fonts/ (fonts, fonts.tsv, LICENSES/) and docs/font-specimen.png.
# Needs: npm (reaching the npm registry), apt-get/dpkg, python3 with python3-fonttools and python3-pil.
set -euo pipefail
export PYTHONDONTWRITEBYTECODE=1  # keep the source tree free of bytecode caches
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
/usr/bin/python3 "$here/ship_fonts.py" --root "$root"
/usr/bin/python3 "$here/font_sheet.py" --root "$root"
