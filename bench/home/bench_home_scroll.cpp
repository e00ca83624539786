// Frames of the home screen while its list scrolls with momentum, on the 1080 x 1920 phone in
// the headless software renderer. A finger flicks the list, lets it glide to a stop and flicks it
// back the other way, over and over; every repetition is one frame (update and a full composite),
// so the aggregates (median, p95, max) are per-frame numbers.
#include "bench/support/phone_app.h"
#include "app/app_context.h"
#include "engine/runtime.h"
#include "platform/fake/fake_platform.h"
#include "screens/scene1/scene1.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

namespace {

class StandIn final : public engine::Scene {};

struct Home {
    platform::fake::FakePlatform os{*platform::findDeviceProfile("android-phone"), VELMORA_RESOURCE_DIR};
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<app::AppContext> ctx;
    screens::scene1::Scene1* scene = nullptr;
    int flickFrame = -1;
    double fingerY = 0;
    double direction = -1;  // -1: the finger moves up, the content scrolls down
    int flicks = 0;

    Home() {
        rt = benchsupport::phoneRuntime();
        ctx = benchsupport::phoneContext(*rt, os);
        for (const char* name : {app::viewerScene, app::searchScene, app::reminderScene})
            rt->scenes().registerScene(name, [] { return std::make_unique<StandIn>(); });
        screens::scene1::registerScene1(*ctx);
        rt->scenes().gotoScene(app::homeScene);
        rt->flush();
        rt->advance(100);
        scene = static_cast<screens::scene1::Scene1*>(rt->scenes().find(app::homeScene));
        rt->renderer().drawFrame(rt->stage());
    }

    // Feeds the finger's part of this frame: a five-frame flick whenever the list has come to rest.
    void finger() {
        const auto& list = *scene->scrollView();
        if (flickFrame < 0) {
            if (list.isGliding() || list.isDragging()) return;
            direction = list.contentOffset() < list.minOffset() / 2 ? 1 : -1;
            fingerY = direction < 0 ? 900 : 300;
            flickFrame = 0;
            ++flicks;
        }
        const auto phase = flickFrame == 0   ? engine::TouchPhase::Began
                           : flickFrame == 5 ? engine::TouchPhase::Ended
                                             : engine::TouchPhase::Moved;
        if (flickFrame > 0) fingerY += direction * 45;
        rt->postTouch(phase, 300, fingerY);
        flickFrame = flickFrame == 5 ? -1 : flickFrame + 1;
    }

    void frame() {
        const auto start = std::chrono::steady_clock::now();
        finger();
        rt->step();
        const auto drawn = std::chrono::steady_clock::now();
        rt->renderer().drawFrame(rt->stage());
        const auto end = std::chrono::steady_clock::now();
        updateMs += std::chrono::duration<double, std::milli>(drawn - start).count();
        renderMs += std::chrono::duration<double, std::milli>(end - drawn).count();
        ++frames;
    }
    double updateMs = 0, renderMs = 0;
    int frames = 0;
};

void BM_HomeListScrollFrame(benchmark::State& state) {
    static Home home;
    for (auto _ : state) home.frame();
    state.counters["offset"] = home.scene->scrollView()->contentOffset();
    state.counters["flicks"] = home.flicks;
    state.counters["update_ms"] = home.updateMs / home.frames;
    state.counters["render_ms"] = home.renderMs / home.frames;
}

// What a screen reader's tree of the home screen costs to derive: its bar and its 48 rows. The
// browser's mirror does it once after each frame that changed something.
void BM_HomeAccessTree(benchmark::State& state) {
    static Home home;
    std::size_t nodes = 0;
    for (auto _ : state) {
        const engine::AccessTree tree = home.rt->accessibility().tree();
        nodes = tree.nodes.size();
        benchmark::DoNotOptimize(tree.nodes.data());
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}

using benchsupport::maximum;
using benchsupport::p95;

}  // namespace

BENCHMARK(BM_HomeListScrollFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(900)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p95", p95)
    ->ComputeStatistics("max", maximum);

BENCHMARK(BM_HomeAccessTree)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
