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
# the home screen and its panels, the search, the viewer, and the reminder screen with its
# popups. Controls are tapped by name, wherever the profile puts them.
for device in android-phone iphone tablet; do
  "$bin" --headless --device "$device" --data-dir "$data/$device" "$@" --script - <<SCRIPT
wait 500
shot $out/$device-startup-500ms.png
wait 1500
shot $out/$device-startup-2000ms.png
wait 1400
shot $out/$device-home.png
tap @appbar right more_vert touch
wait 400
shot $out/$device-home-menu.png
tap @appbar right more_vert touch
wait 400
tap @appbar right palette touch
wait 700
shot $out/$device-home-theme-panel.png
key back
wait 500
tap @row Ricerca
wait 500
shot $out/$device-search-hints.png
tap @field
type vita
submit
wait 300
shot $out/$device-search-results.png
key back
wait 600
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
tap @row Sport
wait 500
shot $out/$device-viewer-sport.png
key back
wait 400
grant android.permission.POST_NOTIFICATIONS
tap @appbar right notification touch
wait 600
shot $out/$device-reminder.png
tap @editTime
wait 100
shot $out/$device-reminder-time.png
key back
wait 600
tap @editFrequency
wait 100
shot $out/$device-reminder-frequency.png
tap @frequency 8
wait 600
tap @editCategories
wait 400
tap @category 1
tap @category 2
tap @category 3
tap @category 4
tap @category 5
tap @category 6
shot $out/$device-reminder-categories.png
key back
wait 400
tap @save
wait 1000
shot $out/$device-reminder-saved.png
key back
wait 600
rotate landscape
wait 200
shot $out/$device-rotate-hint.png
rotate portrait
wait 200
exit
SCRIPT
done

# The phone again with theme 7 picked, a row selected in the middle of the list and at its bottom,
# and the games panel, which only Android offers.
"$bin" --headless --device android-phone --data-dir "$data/themes" "$@" --script - <<SCRIPT
wait 3400
tap @appbar right palette touch
wait 700
tap @tema 7
wait 700
key back
wait 500
shot $out/android-phone-home-theme7.png
drag 300 800 300 300 200
wait 3000
tap @row Sport
wait 30
shot $out/android-phone-home-theme7-selected.png
wait 1000
key back
wait 400
drag 300 900 300 100 100
wait 4000
shot $out/android-phone-home-theme7-bottom.png
tap @appbar right more_vert touch
wait 400
tap @appbar menu item games
wait 400
shot $out/android-phone-games-panel.png
exit
SCRIPT

# The phone's own sheets, as the home menu reaches them: the share sheet, the store's rating page
# (Google) or review prompt (Apple), the games' store page (Android) and the browser.
for device in android-phone iphone; do
  if [ "$device" = iphone ]; then rate="tap @review star 5"; games=""; else rate="tap @rating star 4"; games="
tap @appbar right more_vert touch
wait 400
tap @appbar menu item games
wait 400
tap @game Scacchi Zen
wait 200
shot $out/$device-sheet-store-page.png
sheet Chiudi
wait 100
key back
wait 300"; fi
  "$bin" --headless --device "$device" --data-dir "$data/sheets-$device" "$@" --script - <<SCRIPT
wait 3400
tap @appbar right more_vert touch
wait 400
tap @appbar menu item share
wait 400
shot $out/$device-sheet-share.png
sheet Annulla
wait 100
tap @appbar right more_vert touch
wait 400
tap @appbar menu item rate
wait 400
$rate
wait 50
shot $out/$device-sheet-rating.png
sheet Invia
wait 100
$games
tap @appbar right more_vert touch
wait 400
tap @appbar menu item privacy
wait 400
shot $out/$device-sheet-browser.png
sheet Chiudi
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
