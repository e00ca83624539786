// A search's two statements (the count and the first page) through the app's layer: the builder,
// the bound patterns, the scheduler pause and the row callback. compare_sqlite3.sh times the same
// two statements in the sqlite3 shell, for the ratio.
#include "search_bench_app.h"

#include "services/search_statements.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void runQuery(benchmark::State& state, const std::string& text) {
    static bench::SearchApp app;
    services::MyModules& modules = app.ctx->myModules;
    int count = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        const services::SearchQuery built = services::buildSearchQuery(text);
        count = services::countMatches(modules, *built.condition);
        const auto page = services::readMatchPage(modules, *built.condition, 1);
        rows = page ? page->size() : 0;
        benchmark::DoNotOptimize(rows);
    }
    state.counters["count"] = count;
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_SearchPlainOneLetter(benchmark::State& state) { runQuery(state, "a"); }
void BM_SearchOrQuery(benchmark::State& state) { runQuery(state, "amore|vita"); }

}  // namespace

BENCHMARK(BM_SearchPlainOneLetter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchOrQuery)->Unit(benchmark::kMicrosecond);
