#!/usr/bin/env bash
# Runs every benchmark program under DIR and keeps their JSON results in out/bench/.
# Usage: scripts/bench.sh DIR [benchmark options...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:?usage: scripts/bench.sh DIR [ARGS...]}"
shift
mkdir -p out/bench
found=0
while IFS= read -r exe; do
  found=1
  name="$(basename "$exe")"
  echo "== $name"
  "$exe" --benchmark_out="out/bench/$name.json" --benchmark_out_format=json "$@"
done < <(find "$dir" -type f -name 'bench_*' -perm -u+x | sort)
[ "$found" = 1 ] || { echo "bench: no benchmark programs under $dir" >&2; exit 1; }
