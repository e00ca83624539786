// A search's two statements (the count and the first page) through the app's layer: the builder,
// the bound patterns, the scheduler pause and the row callback. compare_sqlite3.sh times the same
// two statements in the sqlite3 shell, for the ratio. The scaled cases run the same at 1x, 10x
// and 100x the shipped rows (the argument), and turn a page as the screen's "next" does.
#include "search_bench_app.h"

#include "bench/support/grown_database.h"
#include "services/search_statements.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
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

struct Scaled {
    platform::fake::FakePlatform os{*platform::findDeviceProfile("android-phone"), VELMORA_RESOURCE_DIR};
    services::MyModules modules{os.files(), platform::Console{}};
    explicit Scaled(int times) {
        modules.database.install();
        benchsupport::growDatabase(modules.database, times);
    }
};

Scaled& scaled(int times) {
    static std::map<int, std::unique_ptr<Scaled>> made;
    auto& s = made[times];
    if (!s) s = std::make_unique<Scaled>(times);
    return *s;
}

const char* const terms[] = {"vita", "amo", "amore|odiare", "\"vita\"", "vita|author:Seneca", "a"};

// A new search: its count and its first page.
void BM_SearchCountAndFirstPage(benchmark::State& state) {
    const std::string text = terms[state.range(0)];
    services::MyModules& modules = scaled(static_cast<int>(state.range(1))).modules;
    state.SetLabel(text);
    int count = 0;
    for (auto _ : state) {
        const services::SearchQuery built = services::buildSearchQuery(text);
        count = services::countMatches(modules, *built.condition);
        const auto page = services::readMatchPage(modules, *built.condition, 1);
        benchmark::DoNotOptimize(page);
    }
    state.counters["count"] = count;
}

// "next" on the results of "vita": the count as the screen takes it, then page 2.
void BM_SearchPageTurn(benchmark::State& state) {
    services::MyModules& modules = scaled(static_cast<int>(state.range(0))).modules;
    const services::SearchQuery built = services::buildSearchQuery("vita");
    services::MatchCounter counter;
    benchmark::DoNotOptimize(counter.count(modules, *built.condition));
    for (auto _ : state) {
        const int count = counter.count(modules, *built.condition);
        const auto page = services::readMatchPage(modules, *built.condition, 2);
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(page);
    }
}

}  // namespace

BENCHMARK(BM_SearchPlainOneLetter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchOrQuery)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchCountAndFirstPage)
    ->ArgNames({"term", "times"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1, 10, 100}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchPageTurn)->ArgName("times")->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
