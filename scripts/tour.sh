#!/usr/bin/env bash
# Drives the simulator headless through every screen and writes a PNG of each into out/tour/.
# Usage: scripts/tour.sh BIN [simulator options...]
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:?usage: scripts/tour.sh BIN [ARGS...]}"
shift
out=out/tour
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

"$bin" --headless --data-dir "$data" "$@" --script - <<SCRIPT
wait 1500
shot $out/demo.png
tap "Avanti"
wait 200
shot $out/demo-crossfade.png
wait 600
shot $out/demo2.png
key back
wait 600
rotate landscape
wait 100
shot $out/demo-landscape.png
exit
SCRIPT
echo "tour: pictures in $out/"
ls -1 "$out"
