// The viewer on the 1080 x 1920 phone in the headless software renderer: frames while the
// text-size gesture runs on the longest quote (every move refits the text), a step to the next
// quote until its frame is drawn, and putting up a photo background (decode and scale). Every
// repetition is one measured unit, so the aggregates (median, p95, max) are per frame or per step.
#include "bench/support/phone_app.h"
#include "app/app_context.h"
#include "engine/runtime.h"
#include "platform/fake/fake_platform.h"
#include "screens/showquote/quote_actions.h"
#include "screens/showquote/showquote.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

namespace {

class StandIn final : public engine::Scene {};

struct Viewer {
    platform::fake::FakePlatform os{*platform::findDeviceProfile("android-phone"), VELMORA_RESOURCE_DIR};
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<app::AppContext> ctx;
    screens::showquote::Showquote* scene = nullptr;
    engine::Point at;
    int moves = 0;

    Viewer() {
        rt = benchsupport::phoneRuntime();
        ctx = benchsupport::phoneContext(*rt, os);
        ctx->myModules.baseQuoteSize = services::MyModules::quoteSizeFor(rt->content().actualWidth);
        ctx->myModules.database.install();
        ctx->vars().set(app::varCantidadVecesAbierta, std::int64_t{2});
        for (const char* name : {app::homeScene, app::searchScene, app::reminderScene})
            rt->scenes().registerScene(name, [] { return std::make_unique<StandIn>(); });
        screens::showquote::registerShowquote(*ctx);
        rt->scenes().gotoScene(app::searchScene);
        rt->flush();
        services::SceneParams p;
        p.myType = 3;
        p.id = 1384;  // the longest quote
        rt->scenes().gotoScene(app::viewerScene, 0, p);
        rt->flush();
        rt->advance(300);
        scene = static_cast<screens::showquote::Showquote*>(rt->scenes().find(app::viewerScene));
        at = scene->state().card->square()->contentBounds().center();
        rt->renderer().drawFrame(rt->stage());
        rt->postTouch(engine::TouchPhase::Began, at.x, at.y);
        rt->flush();
    }

    void draw() { rt->renderer().drawFrame(rt->stage()); }
};

Viewer& viewer() {
    static Viewer v;
    return v;
}

double since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Twenty moves up, twenty down, and again: the text grows to the fit and shrinks back. Run over
// the first start's background, over a photo with a dark shadow under white text (photo 1) and
// over one with see-through dark text and a light shadow (photo 2).
void BM_SizeGestureFrame(benchmark::State& state) {
    Viewer& v = viewer();
    if (state.range(0) > 0) {
        v.scene->state().card->applyBackground(static_cast<int>(state.range(0)));
        v.rt->advance(300);
        v.draw();
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double dy = (v.moves / 20) % 2 == 0 ? -3 : 3;
        v.at.y += dy;
        v.rt->postTouch(engine::TouchPhase::Moved, v.at.x, v.at.y);
        v.rt->step();
        v.draw();
        ++v.moves;
        state.SetIterationTime(since(start) / 1000);
    }
    state.counters["quoteSize"] = v.scene->state().card->quote().size();
}

void BM_NextStep(benchmark::State& state) {
    Viewer& v = viewer();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        v.scene->step(screens::showquote::Request::Next);
        v.rt->step();
        v.draw();
        state.SetIterationTime(since(start) / 1000);
    }
    state.counters["position"] = static_cast<double>(v.scene->state().source.state().position);
}

// Each repetition a photo not shown before, so each pays its decode and scale.
void BM_ApplyPhotoBackground(benchmark::State& state) {
    Viewer& v = viewer();
    static int photo = 0;
    for (auto _ : state) {
        photo = photo % services::cantImg + 1;
        const auto start = std::chrono::steady_clock::now();
        v.scene->state().card->applyBackground(photo);
        v.rt->step();
        v.draw();
        state.SetIterationTime(since(start) / 1000);
    }
}

// The first opening pays for the atlases; later ones only show the panel again.
void BM_OpenPicker(benchmark::State& state) {
    Viewer& v = viewer();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        v.scene->openPicker();
        v.rt->step();
        v.draw();
        state.SetIterationTime(since(start) / 1000);
        v.scene->state().picker->close();
        v.rt->step();
    }
}

// Flicks the open picker up and down and lets it glide, one frame per repetition.
void BM_PickerScrollFrame(benchmark::State& state) {
    Viewer& v = viewer();
    static bool opened = false;
    static int frame = -1;
    static double y = 0, dir = -1;
    auto& view = *v.scene->state().picker->list()->view();
    if (!opened) {
        v.scene->openPicker();
        v.rt->advance(100);
        opened = true;
    }
    const auto c = view.contentBounds().center();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (frame < 0 && !view.isGliding() && !view.isDragging()) {
            dir = view.contentOffset() < view.minOffset() / 2 ? 1 : -1;
            y = dir < 0 ? c.y + 250 : c.y - 250;
            frame = 0;
        }
        if (frame >= 0) {
            const auto phase = frame == 0 ? engine::TouchPhase::Began : frame == 5 ? engine::TouchPhase::Ended : engine::TouchPhase::Moved;
            if (frame > 0) y += dir * 60;
            v.rt->postTouch(phase, c.x, y);
            frame = frame == 5 ? -1 : frame + 1;
        }
        v.rt->step();
        v.draw();
        state.SetIterationTime(since(start) / 1000);
    }
}

void BM_CardToJpeg(benchmark::State& state) {
    Viewer& v = viewer();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        screens::showquote::renderSharePicture(*v.ctx, *v.scene->state().card->layer());
        state.SetIterationTime(since(start) / 1000);
    }
}

void BM_CaptureCardToGallery(benchmark::State& state) {
    Viewer& v = viewer();
    const auto& g = v.scene->state().geometry;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        screens::showquote::saveAreaToGallery(*v.ctx, engine::Box::fromSize(g.x - g.side / 2, g.top(), g.side, g.side));
        state.SetIterationTime(since(start) / 1000);
    }
}

using benchsupport::maximum;
using benchsupport::p95;

}  // namespace

BENCHMARK(BM_SizeGestureFrame)
    ->ArgName("background")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(400)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p95", p95)
    ->ComputeStatistics("max", maximum);
BENCHMARK(BM_NextStep)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(200)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p95", p95)
    ->ComputeStatistics("max", maximum);
BENCHMARK(BM_ApplyPhotoBackground)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(134)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p95", p95)
    ->ComputeStatistics("max", maximum);

BENCHMARK(BM_OpenPicker)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(20)
    ->ComputeStatistics("max", maximum);
BENCHMARK(BM_PickerScrollFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(600)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p95", p95)
    ->ComputeStatistics("max", maximum);
BENCHMARK(BM_CardToJpeg)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_CaptureCardToGallery)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(10)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
