// One frame of a typical screen at 1080 x 1920 in the headless software renderer: a full-screen
// gradient, a 1024 x 1024 photo scaled to the width, 20 texts and 12 icons with alpha. Each
// repetition is one frame (update and a full composite), so the aggregates are per-frame numbers.
#include "engine/image.h"
#include "engine/runtime.h"
#include "engine/shapes.h"
#include "engine/text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

using namespace engine;

// A photo-like picture: smooth colour fields with fine noise, so that nothing compresses away.
SurfacePtr makePhoto(int size) {
    SurfacePtr s = newArgbSurface(size, size);
    std::uint32_t seed = 12345;
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < size; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int n = static_cast<int>(seed >> 28);
            const auto c = [n](double v) { return static_cast<std::uint32_t>(std::clamp(v + n, 0.0, 255.0)); };
            row[x] = 0xff000000u | c(128 + 100 * std::sin(x * 0.01)) << 16 | c(128 + 100 * std::cos(y * 0.013)) << 8 |
                     c(64 + 0.1 * (x + y));
        }
    }
    return s;
}

SurfacePtr makeIcon(int size) {
    SurfacePtr s = newArgbSurface(size, size);
    const double r = size / 2.0;
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x + 0.5 - r, y + 0.5 - r);
            const double a = std::clamp(r - d, 0.0, 1.0);
            row[x] = static_cast<std::uint32_t>(a * 255) << 24 | 0xffffffu;
        }
    }
    return s;
}

struct Screen {
    std::unique_ptr<Runtime> rt;
    std::shared_ptr<Image> moving;

    Screen() {
        RuntimeOptions o;
        o.device = *platform::findDeviceProfile("android-phone");
        o.resourceDir = VELMORA_RESOURCE_DIR;
        rt = Runtime::create(o);
        rt->images().put("bench:photo", makePhoto(1024));
        rt->images().put("bench:icon", makeIcon(128));
        const ContentArea& c = rt->content();
        Group& root = rt->stage().scenesLayer();
        const Point mid = c.centre();

        auto bg = root.add<Rect>(c.actualWidth, c.actualHeight);
        bg->setPosition(mid.x, mid.y);
        bg->setFill(Fill::radial({{0.8, 0, 0.2, 1}, {0.149, 0.0078, 0.0313, 1}, 0, 1}));
        auto photo = root.add<Image>("bench:photo", c.actualWidth, c.actualWidth);
        photo->setPosition(mid.x, mid.y);
        for (int i = 0; i < 20; ++i) {
            auto t = root.add<Text>(rt->fontLibrary(),
                                    TextOptions("Frase numero " + std::to_string(i + 1) + ": perché sì", "DejaVuSans.ttf", 22 + i % 5));
            t->setPosition(c.originX + 40, c.originY + 60 + 45 * i);
            t->setAnchor(0, 0.5);
        }
        for (int i = 0; i < 12; ++i) {
            auto icon = root.add<Image>("bench:icon", 64, 64);
            icon->setPosition(c.originX + 50 + 95 * (i % 6), c.originY + c.actualHeight - 150 + 90 * (i / 6));
            icon->setAlpha(0.8);
            if (i == 0) moving = icon;
        }
        rt->renderer().drawFrame(rt->stage());  // rasterise once, as a screen does when it appears
    }
};

void BM_Frame(benchmark::State& state) {
    static Screen screen;
    double x = screen.moving->x();
    for (auto _ : state) {
        x = x > 600 ? 150 : x + 1;
        screen.moving->setX(x);  // something moves, so the frame is drawn in full
        screen.rt->step();
        screen.rt->renderer().drawFrame(screen.rt->stage());
    }
}

double p95(const std::vector<double>& v) {
    std::vector<double> s = v;
    std::sort(s.begin(), s.end());
    return s[std::min(s.size() - 1, static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(s.size()))) - 1)];
}

// A frame in which nothing changed: the run loop skips drawing.
void BM_IdleFrame(benchmark::State& state) {
    static Screen screen;
    for (auto _ : state) {
        screen.rt->step();
        if (screen.rt->stage().isDirty()) screen.rt->renderer().drawFrame(screen.rt->stage());
    }
}

}  // namespace

BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(300)->ReportAggregatesOnly(true)
    ->ComputeStatistics("p95", p95);
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
