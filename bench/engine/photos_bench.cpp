// Every one of the 134 photo backgrounds shown once, full width on the phone (1080 x 1920), as
// the viewer does when the background changes: the first frame of each new photo, and the memory
// the run peaks at and settles to once the photos are gone.
#include "engine/frame_stats.h"
#include "engine/idle_trim.h"
#include "engine/image.h"
#include "engine/runtime.h"
#include "engine/shapes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr int kPhotos = 134;

double msSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

void BM_EveryPhotoOnce(benchmark::State& state) {
    RuntimeOptions o;
    o.device = *platform::findDeviceProfile("android-phone");
    o.resourceDir = VELMORA_RESOURCE_DIR;
    o.decodeImagesOffFrame = state.range(0) != 0;
    auto rt = Runtime::create(o);
    const ContentArea& c = rt->content();
    Group& root = rt->stage().scenesLayer();
    auto bg = root.add<Rect>(c.actualWidth, c.actualHeight);
    bg->setPosition(c.centre().x, c.centre().y);
    bg->setFill(Fill::linear({0.2, 0.2, 0.2, 1}, {0, 0, 0, 1}));
    rt->renderer().drawFrame(rt->stage());
    const long startKiB = residentKiB();

    std::vector<double> first;
    long peakKiB = startKiB;
    for (auto _ : state) {
        std::shared_ptr<Image> shown;
        for (int n = 1; n <= kPhotos; ++n) {
            if (shown) shown->removeSelf();
            shown = root.add<Image>("assets/img" + std::to_string(n) + ".jpg", c.actualWidth, c.actualWidth);
            shown->setPosition(c.centre().x, c.centre().y);
            // The worst frame until the photo is on the screen.
            double worst = 0;
            for (int f = 0; f < 10 && (f == 0 || rt->stage().isDirty()); ++f) {
                if (f) std::this_thread::sleep_for(std::chrono::milliseconds(16));
                const auto t = std::chrono::steady_clock::now();
                rt->step();
                rt->renderer().drawFrame(rt->stage());
                worst = std::max(worst, msSince(t));
            }
            first.push_back(worst);
            for (int f = 0; f < 30; ++f) {  // half a second on screen
                rt->step();
                if (rt->stage().isDirty()) rt->renderer().drawFrame(rt->stage());
            }
            peakKiB = std::max(peakKiB, residentKiB());
        }
        shown->removeSelf();
        // Past the still time after which the app gives back what it no longer shows.
        const int settleFrames = static_cast<int>((IdleTrim::kLongStillMs + 1000) / kFrameMs);
        for (int f = 0; f < settleFrames; ++f) {
            rt->step();
            rt->renderer().drawFrame(rt->stage());
        }
    }
    const Percentiles p = percentiles(first);
    state.counters["first_frame_median_ms"] = p.median;
    state.counters["first_frame_p95_ms"] = p.p95;
    state.counters["first_frame_max_ms"] = p.max;
    state.counters["start_MiB"] = static_cast<double>(startKiB) / 1024;
    state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024;
    state.counters["settled_MiB"] = static_cast<double>(residentKiB()) / 1024;
    state.counters["cache_MiB"] = static_cast<double>(rt->renderer().cachedBytes()) / (1 << 20);
}

}  // namespace

// Argument: 1 when image files are decoded off the frame, as the app runs.
BENCHMARK(BM_EveryPhotoOnce)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
