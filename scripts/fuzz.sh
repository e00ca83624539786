#!/usr/bin/env bash
# Lets each fuzz target search for new inputs for SECONDS (default 60) with clang's libFuzzer.
# New inputs go to build/fuzz/found/<target>/, crashes to build/fuzz/crash-*; a crash found is
# worth adding to tests/fuzz/corpus/<target>/ once mended, so that every build replays it.
# Without clang the corpus runs of `make test` are all there is, and this says so.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
if ! command -v clang++ >/dev/null; then
    echo "fuzz: clang++ not found; the corpus runs of make test cover the targets"
    exit 0
fi
cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_FUZZ=ON \
    -DVELMORA_WERROR=OFF -DVELMORA_BUILD_BENCH=OFF >/dev/null
targets=(script_tokenizer stored_value pick_statement quote_source scrape_formats search_query)
cmake --build build/fuzz -j "${JOBS:-6}" --target "${targets[@]/#/fuzz_}"
status=0
for t in "${targets[@]}"; do
    mkdir -p "build/fuzz/found/$t"
    echo "fuzz: $t for ${seconds}s"
    if ! (cd build/fuzz && "./tests/fuzz/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 \
            "found/$t" "../../tests/fuzz/corpus/$t" 2>"fuzz-$t.log"); then
        echo "fuzz: $t found a fault; see build/fuzz/fuzz-$t.log"
        status=1
    fi
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "build/fuzz/fuzz-$t.log" || true
done
exit $status
