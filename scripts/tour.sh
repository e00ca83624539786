#!/usr/bin/env bash
# Drives the simulator headless through every screen and writes a PNG of each into out/tour/.
# Usage: scripts/tour.sh BIN [simulator options...]
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:?usage: scripts/tour.sh BIN [ARGS...]}"
shift
out=out/tour
rm -rf "$out"
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# The app on each device profile: the startup screen while it animates and once settled, then
# the home screen and its panels.
for device in android-phone iphone tablet; do
  # Where the app bar's buttons sit on this profile, read off the display tree.
  centre() {
    grep -F "\"$1\"" | head -n 1 | sed -E 's/.* x=([-0-9.]+) y=([-0-9.]+) w=([0-9.]+) h=([0-9.]+).*/\1 \2 \3 \4/' |
      awk '{ printf "%d %d", $1 + $3 / 2, $2 + $4 / 2 }'
  }
  tree="$(printf 'wait 3500\ndump tree\n' | "$bin" --headless --device "$device" --data-dir "$data/probe-$device" "$@" --script - 2>/dev/null)"
  menu="$(centre "appbar right more_vert touch" <<<"$tree")"
  palette="$(centre "appbar right palette touch" <<<"$tree")"

  "$bin" --headless --device "$device" --data-dir "$data/$device" "$@" --script - <<SCRIPT
wait 500
shot $out/$device-startup-500ms.png
wait 1500
shot $out/$device-startup-2000ms.png
wait 1400
shot $out/$device-home.png
tap $menu
wait 400
shot $out/$device-home-menu.png
tap $menu
wait 400
tap $palette
wait 700
shot $out/$device-home-theme-panel.png
key back
wait 500
drag 300 800 300 300 200
wait 150
shot $out/$device-home-scrolling.png
wait 3000
shot $out/$device-home-scrolled.png
key back
wait 400
shot $out/$device-exit-question.png
alert 2
wait 200
tap "Sport"
wait 500
shot $out/$device-viewer-sport.png
key back
wait 400
rotate landscape
wait 200
shot $out/$device-rotate-hint.png
rotate portrait
wait 200
exit
SCRIPT
done

# The engine's demo: shapes, texts, a cross-fade, the widgets and a system alert.
"$bin" --demo --headless --data-dir "$data/demo" "$@" --script - <<SCRIPT
wait 1500
shot $out/demo.png
tap "Avanti"
wait 200
shot $out/demo-crossfade.png
wait 600
shot $out/demo2.png
tap "Widget"
wait 600
shot $out/demo-widgets.png
tap "Avviso"
wait 200
shot $out/demo-alert.png
tap "OK"
wait 100
exit
SCRIPT
echo "tour: pictures in $out/"
ls -1 "$out"
