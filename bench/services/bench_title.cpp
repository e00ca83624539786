// The viewer's title shortened to the app bar's room, as a notification's category sets it: a
// category far longer than any screen shows (one read back from a damaged or hostile store)
// must cost about what its reading costs, not a measurement per character dropped.
#include "engine/runtime.h"
#include "engine/text.h"
#include "services/wrap_single_line.h"
#include "style/fonts.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr double titleRoom = 300;  // about what the phone's app bar leaves beside its icons

void shortenTitle(benchmark::State& state) {
    static std::unique_ptr<engine::Runtime> rt = [] {
        engine::RuntimeOptions o;
        o.device = *platform::findDeviceProfile("android-phone");
        o.resourceDir = VELMORA_RESOURCE_DIR;
        return engine::Runtime::create(o);
    }();
    std::string category;
    while (category.size() < static_cast<std::size_t>(state.range(0))) category += "Motivazionali ";
    category.resize(static_cast<std::size_t>(state.range(0)));
    engine::Text title(rt->fontLibrary(),
                       engine::TextOptions("", style::Fonts::medText, style::Fonts::fontSizeTitle));
    for (auto _ : state) {
        rt->fontLibrary()->forgetLayouts();
        title.setText(category);
        services::wrapSingleLine(title, titleRoom);
        benchmark::DoNotOptimize(title.text());
    }
    state.SetLabel(title.text());
}

}  // namespace

BENCHMARK(shortenTitle)->Arg(100)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
