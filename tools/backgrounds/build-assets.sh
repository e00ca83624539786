#!/usr/bin/env bash
# Rebuilds assets/img1.jpg … img134.jpg, the picker's thumbnail atlases with assets/thumbSheets.tsv,
# assets/CREDITS-backgrounds.md and docs/backgrounds-contact-sheet.png from the Debian packages
# named in sources.tsv and our own generators. Extra arguments go to build_backgrounds.py
# (--only 3,17 re-renders just those; --no-render only re-checks). The packages are downloaded
# to build/bg-sources (or $VELMORA_BG_CACHE), never installed.
set -euo pipefail
cd "$(dirname "$0")/../.."

# Debian's python3-pil and python3-numpy, so the system interpreter, not a pyenv one.
PY=/usr/bin/python3
missing=()
for mod in PIL numpy; do
  "$PY" -c "import $mod" 2>/dev/null || missing+=("$mod")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "backgrounds: $PY lacks ${missing[*]}; install python3-pil python3-numpy" >&2
  exit 1
fi
for tool in apt-get dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "backgrounds: $tool is needed" >&2; exit 1; }
done

export PYTHONDONTWRITEBYTECODE=1  # the worker processes too
exec "$PY" tools/backgrounds/build_backgrounds.py "$@"
