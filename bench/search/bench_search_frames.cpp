// Frames of the search screen: while a person types into the field over the hint panel (a
// character every fourth frame, the caret blinking), and while the list of results scrolls with
// momentum (flick, glide to a stop, flick back). Every repetition is one frame (update and a full
// composite), so the aggregates (median, p95, max) are per-frame numbers.
#include "bench/support/phone_app.h"
#include "search_bench_app.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

double frame(bench::SearchApp& app, const std::function<void()>& input) {
    const auto start = std::chrono::steady_clock::now();
    input();
    app.rt->step();
    app.rt->renderer().drawFrame(app.rt->stage());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Typing {
    bench::SearchApp app;
    int frames = 0;
    Typing() {
        app.enter();
        app.scene().field()->focus();
    }
    void input() {
        if (++frames % 4 != 0) return;
        // Type a word, then take it back, so the field never grows without end.
        if ((frames / 4) % 16 < 8)
            app.rt->postText((frames / 4) % 3 == 0 ? "è" : "a");
        else
            app.rt->postDeleteBack();
    }
};

struct Scrolling {
    bench::SearchApp app;
    int flickFrame = -1;
    double fingerY = 0, direction = -1;
    Scrolling() {
        app.enter();
        app.scene().field()->focus();
        app.rt->postText("vita");
        app.rt->postSubmit();
        app.rt->flush();
        app.rt->advance(100);
        app.rt->renderer().drawFrame(app.rt->stage());
    }
    void input() {
        const auto& list = *app.scene().list();
        if (flickFrame < 0) {
            if (list.isGliding() || list.isDragging()) return;
            direction = list.contentOffset() < list.minOffset() / 2 ? 1 : -1;
            fingerY = direction < 0 ? 900 : 300;
            flickFrame = 0;
        }
        const auto phase = flickFrame == 0   ? engine::TouchPhase::Began
                           : flickFrame == 5 ? engine::TouchPhase::Ended
                                             : engine::TouchPhase::Moved;
        if (flickFrame > 0) fingerY += direction * 45;
        app.rt->postTouch(phase, 300, fingerY);
        flickFrame = flickFrame == 5 ? -1 : flickFrame + 1;
    }
};

void BM_SearchTypingFrame(benchmark::State& state) {
    static Typing typing;
    for (auto _ : state) state.SetIterationTime(frame(typing.app, [] { typing.input(); }) / 1000);
    state.counters["chars"] = static_cast<double>(typing.app.scene().field()->text().size());
}

void BM_SearchResultsScrollFrame(benchmark::State& state) {
    static Scrolling scrolling;
    for (auto _ : state) state.SetIterationTime(frame(scrolling.app, [] { scrolling.input(); }) / 1000);
    state.counters["offset"] = scrolling.app.scene().list()->contentOffset();
    state.counters["rows"] = static_cast<double>(scrolling.app.scene().rows()->rows().size());
}

using benchsupport::maximum;
using benchsupport::p95;

}  // namespace

BENCHMARK(BM_SearchTypingFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(600)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p95", p95)
    ->ComputeStatistics("max", maximum);
BENCHMARK(BM_SearchResultsScrollFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(600)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p95", p95)
    ->ComputeStatistics("max", maximum);

BENCHMARK_MAIN();
