// Rasterising the full-screen fills a screen starts with, at 1080 x 1920 device pixels: the
// startup screen's radial gradient and logo pattern, and a vertical gradient.
#include "engine/image_library.h"
#include "engine/raster.h"
#include "engine/shapes.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// 1080 / 576 is 1.875, so the 576 x 1024 rect below comes out at 1080 x 1920 pixels.
constexpr double kScale = 1080.0 / 576.0;  // the phone's pixels per content unit
constexpr double kW = 576, kH = 1024;

// The image library and the rect are made once, before the timed loop, so an iteration covers only
// the rasterising and the release of its result.
void rasterize(benchmark::State& state, const Fill& fill) {
    ImageLibrary images(VELMORA_RESOURCE_DIR);
    auto rect = std::make_shared<Rect>(kW, kH);
    rect->setFill(fill);
    for (auto _ : state) {
        Raster r = rasterizeShape(*rect, kScale, images);
        // Nothing reads the surface, so this keeps the compiler from dropping the work as unused.
        benchmark::DoNotOptimize(r.surface.get());
    }
}

void BM_RadialFullScreen(benchmark::State& state) {
    rasterize(state, Fill::radial({Color{0.8, 0, 0.2, 1}, Color{0.15, 0.01, 0.03, 1}, 0, 1, 0.25, 0.75, 1}));
}
void BM_LinearFullScreen(benchmark::State& state) {
    rasterize(state, Fill::linear(Color{0.8, 0, 0.2, 1}, Color{0.15, 0.01, 0.03, 1}));
}
void BM_LogoPatternFullScreen(benchmark::State& state) {
    rasterize(state, Fill::pattern("assets/logo.png", 64, 64, 0.5, 0));
}
// Has its own loop because rasterize() builds a full-screen Rect. At 1.875 the 300 x 80 button
// covers 562.5 x 150 pixels and its radius of 16 becomes 30.
void BM_RoundedButton(benchmark::State& state) {
    ImageLibrary images(VELMORA_RESOURCE_DIR);
    auto rect = std::make_shared<RoundedRect>(300, 80, 16);
    rect->setFill(Fill::linear(Color{0.8, 0, 0.2, 1}, Color{0.15, 0.01, 0.03, 1}));
    for (auto _ : state) {
        Raster r = rasterizeShape(*rect, kScale, images);
        benchmark::DoNotOptimize(r.surface.get());
    }
}

// No iteration count is set, so the benchmark library picks one that runs long enough to time.
BENCHMARK(BM_RadialFullScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinearFullScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogoPatternFullScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoundedButton)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
