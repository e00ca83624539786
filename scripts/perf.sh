#!/usr/bin/env bash
# Measures the app against its frame and memory aims and prints one table. Whole-app figures come
# from the simulator's own --stats over headless scripts (each run RUNS times, median with the
# spread), the rest from the Google Benchmark programs under bench/.
# Usage: scripts/perf.sh BUILD_DIR   (RUNS=5 by default; PERF_ONLY=frames or PERF_ONLY=rows for
# one half: the frame and memory runs, or the rows that follow the size of the quote database)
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
  rows+=("$(printf '%-52s %10s  [%s .. %s]  %-10s %s' "$name" "$median" "$lo" "$hi" "${aim:--}" "$verdict")")
}

# field LINE_PATTERN COLUMN_WORD FILE: the number after COLUMN_WORD on the first matching line.
field() {
  grep -E "$1" "$3" | head -n1 | sed -E "s/.*$2 +([0-9.]+).*/\1/"
}

if [ "${PERF_ONLY:-frames}" = frames ]; then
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

fi

if [ "${PERF_ONLY:-rows}" = rows ]; then
# --- The installed database at 1x, 10x and 100x the shipped rows, as the content tools grow it. ---
# A copy is the master copy grown by the rule of bench/support/grown_database.h (every row copied
# under the next free ids, its phrase marked "#k") in the sqlite3 shell, in a resource folder of its
# own, installed by a first start as a version shipping that many quotes would be. The measured
# runs are later starts over it.
grow_db() {  # FILE TIMES
  local cols
  cols="$(sqlite3 "$1" "SELECT group_concat(CASE name WHEN 'id' THEN 'id + n * m.top' WHEN 'phrase' THEN 'phrase || ''#'' || n' ELSE name END, ', ') FROM pragma_table_info('tabla')")"
  sqlite3 "$1" "BEGIN; WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < $2 - 1),
    m(top) AS (SELECT max(id) FROM tabla)
    INSERT INTO tabla SELECT $cols FROM tabla, m, k WHERE tabla.id <= m.top ORDER BY n, id; COMMIT;"
}
# A start, random jumps in the whole collection, a search and a page turn (the rate prompt of a
# later start answered first).
cat >"$work/grown.txt" <<'SCRIPT'
grant android.permission.POST_NOTIFICATIONS
wait 3600
tap @row Tutte le frasi
wait 1000
tap "No grazie"
wait 600
SCRIPT
for _ in $(seq 8); do printf 'tap @random\nwait 400\n' >>"$work/grown.txt"; done
cat >>"$work/grown.txt" <<'SCRIPT'
key back
wait 600
tap @row Ricerca
wait 500
tap @field
type vita
submit
wait 600
reveal @next
wait 300
tap @next
wait 600
SCRIPT
declare -A grownFirst grownUpdate
for times in 1 10 100; do
  dir="$work/grown-$times" res="$work/grown-res-$times"
  rm -rf "$dir" "$res"
  mkdir -p "$res/assets/database"
  for entry in "$PWD"/assets/*; do
    [ "$(basename "$entry")" = database ] || ln -s "$entry" "$res/assets/"
  done
  cp assets/database/phrases.db "$res/assets/database/phrases.db"
  [ "$times" = 1 ] || grow_db "$res/assets/database/phrases.db" "$times"
  "$bin" --headless --device android-phone --resources "$res" --data-dir "$dir" --script <(echo "wait 3600") \
    >/dev/null 2>&1
  f=() u=()
  for i in $(seq "$runs"); do
    "$bin" --headless --device android-phone --resources "$res" --data-dir "$dir" --script "$work/grown.txt" \
      --stats >/dev/null 2>"$work/grown-stats.txt"
    f+=("$(sed -nE 's/^first frame ([0-9.]+) ms.*/\1/p' "$work/grown-stats.txt")")
    u+=("$(field '^update ' max "$work/grown-stats.txt")")
  done
  grownFirst[$times]="${f[*]}"
  grownUpdate[$times]="${u[*]}"
  # shellcheck disable=SC2086
  row "start to first frame, ${times}x rows (ms)" "" ${grownFirst[$times]}
  # shellcheck disable=SC2086
  row "start, jumps, search: worst update, ${times}x (ms)" "" ${grownUpdate[$times]}
done
# The median at 100x over the median at 1x.
ratio() {
  awk -v a="$(printf '%s\n' $1 | sort -g | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}')" \
      -v b="$(printf '%s\n' $2 | sort -g | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}')" \
      'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'
}
row "first frame, 100x over 1x" "<= 2" "$(ratio "${grownFirst[100]}" "${grownFirst[1]}")"
row "worst update step, 100x over 1x" "<= 2" "$(ratio "${grownUpdate[100]}" "${grownUpdate[1]}")"

# bench_rows BIN FILTER: "NAME MS" for every repetition of every benchmark that FILTER selects.
bench_rows() {
  "$1" --benchmark_filter="$2" --benchmark_repetitions="$runs" --benchmark_format=csv 2>/dev/null |
    awk -F, '$1 ~ /^"BM_/ && $1 !~ /_(mean|median|stddev|cv)"$/ {
      gsub(/"/, "", $1); t = $3; u = $5
      if (u == "ns") t /= 1e6; else if (u == "us") t /= 1e3; else if (u == "s") t *= 1e3
      sub(/\/iterations:[0-9]+$/, "", $1)
      printf "%s %.3f\n", $1, t }'
}
# bench_table BIN FILTER LABEL_SED AIM: one row per benchmark, named by LABEL_SED applied to its name.
bench_table() {
  local out names
  out="$(bench_rows "$1" "$2")"
  names="$(awk '{print $1}' <<<"$out" | awk '!seen[$0]++')"
  while read -r name; do
    [ -n "$name" ] || continue
    # shellcheck disable=SC2046
    row "$(sed -E "$3" <<<"$name")" "$4" $(awk -v n="$name" '$1 == n {print $2}' <<<"$out")
  done <<<"$names"
}
sourceBench="$build/bench/showquote/bench_quote_source"
if [ -x "$sourceBench" ]; then
  bench_table "$sourceBench" 'BM_ViewerRandomJump/' 's#BM_ViewerRandomJump/([0-9]+)#viewer random jump, \1x rows (ms DB)#' "<= 1"
  bench_table "$sourceBench" 'BM_ViewerEntry|BM_ViewerFavouriteToggle|BM_ViewerStepAtTheEnd' \
    's#BM_Viewer([A-Za-z]+)/([0-9]+)#viewer \1, \2x rows (ms DB)#' ""
fi
searchBench="$build/bench/search/bench_search"
if [ -x "$searchBench" ]; then
  # Terms of three letters or more; the last term, "a", is a single letter and only reported.
  terms='s#term:0/#vita/#; s#term:1/#amo/#; s#term:2/#amore|odiare/#; s#term:3/#exact vita/#; s#term:4/#vita and author/#; s#term:5/#a/#'
  label="$terms; s#BM_SearchCountAndFirstPage/(.*)/times:([0-9]+)#search count + page 1: \1, \2x (ms)#"
  bench_table "$searchBench" 'BM_SearchCountAndFirstPage/term:[0-4]/times:100' "$label" "<= 5"
  bench_table "$searchBench" 'BM_SearchCountAndFirstPage/term:(0/times:(1|10)$|5/)' "$label" ""
  bench_table "$searchBench" 'BM_SearchPageTurn' 's#BM_SearchPageTurn/times:([0-9]+)#search page turn, \1x rows (ms)#' ""
fi
sched="$build/bench/scheduler/bench_scheduler"
if [ -x "$sched" ]; then
  bench_table "$sched" 'BM_FullRun' 's#BM_FullRun([A-Za-z]+)/([0-9]+)#reminder run, \1, \2x rows (ms)#' ""
fi

fi

printf '%-52s %10s  %-22s %-10s %s\n' "measure" "median" "[spread]" "aim" ""
printf '%s\n' "${rows[@]}"
