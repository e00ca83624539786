#!/usr/bin/env bash
# Opens the simulator window when a display works; otherwise says so and writes the headless tour.
# Usage: scripts/run.sh BIN [simulator options...]
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:?usage: scripts/run.sh BIN [ARGS...]}"
shift

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && "$bin" --check-display >/dev/null 2>&1; then
  exec "$bin" "$@"
fi
echo "run: no display to open a window on (DISPLAY/WAYLAND_DISPLAY unset or unusable); writing the headless tour instead"
exec ./scripts/tour.sh "$bin" "$@"
