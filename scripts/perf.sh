#!/usr/bin/env bash
# Measures the app against its frame and memory aims and prints one table. Whole-app figures come
# from the simulator's own --stats over headless scripts (each run RUNS times, median with the
# spread), the rest from the Google Benchmark programs under bench/.
# Usage: scripts/perf.sh BUILD_DIR   (RUNS=5 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:?usage: scripts/perf.sh BUILD_DIR}"
bin="$build/simulator/velmora"
runs="${RUNS:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

rows=()
# row NAME AIM_TEXT VALUES... : the median of the values, their spread and whether the aim holds
# (AIM_TEXT is "<= N"; an empty aim only reports).
row() {
  local name="$1" aim="$2"
  shift 2
  local sorted median lo hi verdict="-"
  sorted="$(printf '%s\n' "$@" | sort -g)"
  lo="$(head -n1 <<<"$sorted")"
  hi="$(tail -n1 <<<"$sorted")"
  median="$(awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}' <<<"$sorted")"
  if [ -n "$aim" ]; then
    verdict="$(awk -v m="$median" -v a="${aim#<= }" 'BEGIN {print (m <= a ? "ok" : "OVER")}')"
  fi
  rows+=("$(printf '%-46s %10s  [%s .. %s]  %-10s %s' "$name" "$median" "$lo" "$hi" "${aim:--}" "$verdict")")
}

# field LINE_PATTERN COLUMN_WORD FILE: the number after COLUMN_WORD on the first matching line.
field() {
  grep -E "$1" "$3" | head -n1 | sed -E "s/.*$2 +([0-9.]+).*/\1/"
}

cat >"$work/fades.txt" <<'SCRIPT'
wait 4000
tap "Tutte le frasi"
wait 1000
key back
wait 1000
SCRIPT

declare -a first startP95 startMax inP95 inMax outP95 outMax homeP95 rss
for i in $(seq "$runs"); do
  rm -rf "$work/data"
  "$bin" --headless --device android-phone --data-dir "$work/data" --script "$work/fades.txt" --stats \
    >/dev/null 2>"$work/stats.txt"
  s="$work/stats.txt"
  first+=("$(sed -nE 's/^first frame ([0-9.]+) ms.*/\1/p' "$s")")
  startP95+=("$(field '^fade +presentation>scene1 ' p95 "$s")")
  startMax+=("$(field '^fade +presentation>scene1 ' max "$s")")
  inP95+=("$(field '^fade +scene1>showquote ' p95 "$s")")
  inMax+=("$(field '^fade +scene1>showquote ' max "$s")")
  outP95+=("$(field '^fade +showquote>scene1 ' p95 "$s")")
  outMax+=("$(field '^fade +showquote>scene1 ' max "$s")")
  rss+=("$(sed -nE 's/^peak resident memory ([0-9.]+) MiB/\1/p' "$s")")
done
row "start to first frame, headless (ms)" "<= 60" "${first[@]}"
row "startup fade p95 (ms)" "<= 8" "${startP95[@]}"
row "startup fade max (ms)" "<= 16.7" "${startMax[@]}"
row "fade home -> viewer p95 (ms)" "<= 8" "${inP95[@]}"
row "fade home -> viewer max (ms)" "<= 16.7" "${inMax[@]}"
row "fade viewer -> home p95 (ms)" "<= 8" "${outP95[@]}"
row "fade viewer -> home max (ms)" "<= 16.7" "${outMax[@]}"
row "peak RSS of that run (MiB)" "<= 120" "${rss[@]}"

# The whole app once over: every screen and panel, a search, the viewer in all 18 fonts, every one
# of the 152 backgrounds picked from the picker (scrolling it end to end), the reminder screen and
# its popups, the favourites; then the home screen left alone for five seconds.
{
  cat <<'SCRIPT'
wait 3600
tap @appbar right more_vert touch
wait 400
tap @appbar right more_vert touch
wait 400
tap @appbar right palette touch
wait 700
key back
wait 500
tap @row Ricerca
wait 500
tap @field
type vita
submit
wait 500
key back
wait 600
tap @row Motivazionali
wait 800
SCRIPT
  for _ in $(seq 18); do printf 'tap @font\nwait 150\n'; done
  # A pick closes the picker and shows the background on the card.
  for n in $(seq 152); do
    printf 'tap @background\nwait 500\nreveal @pickerItem %d\nwait 250\ntap @pickerItem %d\nwait 600\n' "$n" "$n"
  done
  cat <<'SCRIPT'
key back
wait 600
grant android.permission.POST_NOTIFICATIONS
tap @appbar right notification touch
wait 600
tap @editTime
wait 300
key back
wait 600
tap @editFrequency
wait 300
tap @frequency 8
wait 600
tap @editCategories
wait 600
key back
wait 600
key back
wait 600
tap @row Preferite
wait 800
key back
wait 5000
SCRIPT
} >"$work/whole.txt"

declare -a wholePeak wholeEnd fadeP95 fadeMax
for i in $(seq "$runs"); do
  rm -rf "$work/data"
  "$bin" --headless --device android-phone --data-dir "$work/data" --script "$work/whole.txt" --stats \
    >/dev/null 2>"$work/whole-stats.txt"
  wholePeak+=("$(sed -nE 's/^peak resident memory ([0-9.]+) MiB/\1/p' "$work/whole-stats.txt")")
  wholeEnd+=("$(sed -nE 's/^resident memory at the end ([0-9.]+) MiB/\1/p' "$work/whole-stats.txt")")
  # The worst of every screen change in the run (into and out of search, viewer, reminders...).
  fadeP95+=("$(awk '/^fade / {for (f = 1; f < NF; f++) if ($f == "p95" && $(f+1) > w) w = $(f+1)} END {print w + 0}' "$work/whole-stats.txt")")
  fadeMax+=("$(awk '/^fade / {for (f = 1; f < NF; f++) if ($f == "max" && $(f+1) > w) w = $(f+1)} END {print w + 0}' "$work/whole-stats.txt")")
done
row "whole-app run: worst fade's p95 (ms)" "<= 8" "${fadeP95[@]}"
row "whole-app run: worst fade frame (ms)" "<= 16.7" "${fadeMax[@]}"
row "whole-app run: peak RSS (MiB)" "<= 120" "${wholePeak[@]}"
row "whole-app run: settled on home (MiB)" "<= 60" "${wholeEnd[@]}"

photos="$build/bench/engine/bench_photos"
if [ -x "$photos" ]; then
  declare -a pf pfMax peak settled
  for i in $(seq "$runs"); do
    line="$("$photos" --benchmark_filter='BM_EveryPhotoOnce/1' 2>/dev/null | grep 'BM_EveryPhotoOnce/1')"
    pf+=("$(grep -oE 'first_frame_median_ms=[0-9.]+' <<<"$line" | cut -d= -f2)")
    pfMax+=("$(grep -oE 'first_frame_max_ms=[0-9.]+' <<<"$line" | cut -d= -f2)")
    peak+=("$(grep -oE 'peak_MiB=[0-9.]+' <<<"$line" | cut -d= -f2)")
    settled+=("$(grep -oE 'settled_MiB=[0-9.]+' <<<"$line" | cut -d= -f2)")
  done
  row "new photo, worst frame till shown, median (ms)" "<= 12" "${pf[@]}"
  row "new photo, worst frame till shown, max (ms)" "" "${pfMax[@]}"
  row "134 photos shown: peak RSS (MiB)" "<= 120" "${peak[@]}"
  row "134 photos shown: settled RSS (MiB)" "<= 60" "${settled[@]}"
fi

sched="$build/bench/scheduler/bench_scheduler"
if [ -x "$sched" ]; then
  while read -r name ms; do
    row "reminder run $name (ms CPU)" "" "$ms"
  done < <("$sched" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true 2>/dev/null |
           awk '/_median/ {sub(/^BM_/, "", $1); sub(/_median$/, "", $1); print $1, $4}')
fi

printf '%-46s %10s  %-22s %-10s %s\n' "measure" "median" "[spread]" "aim" ""
printf '%s\n' "${rows[@]}"
