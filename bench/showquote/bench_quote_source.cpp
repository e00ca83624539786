// The viewer's database work at 1x, 10x and 100x the shipped rows (the argument): entering the
// whole collection or a category after the database changed, a random jump, a step, and the
// star. No drawing: this is the time its statements take, which is what grows with the rows.
#include "bench/support/grown_database.h"
#include "bench/support/phone_app.h"
#include "screens/showquote/quote_source.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

using screens::showquote::QuoteSource;
using screens::showquote::Request;

struct Source {
    platform::fake::FakePlatform os{*platform::findDeviceProfile("android-phone"), VELMORA_RESOURCE_DIR};
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<app::AppContext> ctx;
    std::unique_ptr<QuoteSource> source;

    explicit Source(int times) {
        rt = benchsupport::phoneRuntime();
        ctx = benchsupport::phoneContext(*rt, os);
        ctx->myModules.database.install();
        benchsupport::growDatabase(ctx->myModules.database, times);
        source = std::make_unique<QuoteSource>(*ctx);
    }
    void enter(int myType, const char* category) {
        auto& s = source->state();
        s.currentParams = {};
        s.currentParams.myType = myType;
        s.currentParams.category = category;
        s.position = 0;
        s.total = 0;
        s.needCount = true;
        source->chooseSet();
        benchmark::DoNotOptimize(source->loadQuote());
    }
    // Some other write to the database, as a tool or another screen makes it.
    void touchDatabase() { ctx->myModules.database.exec("UPDATE tabla SET id2 = id2 WHERE id = 1"); }
};

Source& source(int times) {
    static std::map<int, std::unique_ptr<Source>> made;
    auto& s = made[times];
    if (!s) s = std::make_unique<Source>(times);
    return *s;
}

void BM_ViewerEntryAll(benchmark::State& state) {
    Source& s = source(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        s.touchDatabase();
        state.ResumeTiming();
        s.enter(3, "Tutte le frasi");
    }
    state.counters["total"] = static_cast<double>(s.source->state().total);
}

void BM_ViewerEntryCategory(benchmark::State& state) {
    Source& s = source(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        s.touchDatabase();
        state.ResumeTiming();
        s.enter(23, "Sport");
    }
    state.counters["total"] = static_cast<double>(s.source->state().total);
}

void jumps(benchmark::State& state, int myType, const char* category) {
    Source& s = source(static_cast<int>(state.range(0)));
    s.enter(myType, category);
    for (auto _ : state) benchmark::DoNotOptimize(s.source->loadQuote(Request::Random));
    state.counters["total"] = static_cast<double>(s.source->state().total);
}
void BM_ViewerRandomJump(benchmark::State& state) { jumps(state, 3, "Tutte le frasi"); }
void BM_ViewerRandomJumpCategory(benchmark::State& state) { jumps(state, 23, "Sport"); }

// Next on the last quote of the whole collection is refused: step back and forth near the end.
void BM_ViewerStepAtTheEnd(benchmark::State& state) {
    Source& s = source(static_cast<int>(state.range(0)));
    s.enter(3, "Tutte le frasi");
    s.source->state().position = s.source->state().total - 2;
    bool forward = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.source->loadQuote(forward ? Request::Next : Request::Previous));
        forward = !forward;
    }
}

void BM_ViewerFavouriteToggle(benchmark::State& state) {
    Source& s = source(static_cast<int>(state.range(0)));
    s.enter(3, "Tutte le frasi");
    s.source->state().position = s.source->state().total / 2;
    benchmark::DoNotOptimize(s.source->loadQuote(Request::Next));
    for (auto _ : state) benchmark::DoNotOptimize(s.source->loadQuote(Request::ToggleFavourite));
}

}  // namespace

BENCHMARK(BM_ViewerEntryAll)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewerEntryCategory)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewerRandomJump)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewerRandomJumpCategory)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewerStepAtTheEnd)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewerFavouriteToggle)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
