// A step of the viewer to the next quote on the tablet, arriving at the longest quote of the
// database, in each quote font: the quote is read, fitted to the card and drawn, until the frame
// that shows it is done. The font is chosen with the font button as a person would, and has had
// the moment a person spends on a quote to be measured ahead. Each repetition lays the quote out
// afresh (its layouts are forgotten on the way back to the quote before it).
#include "app/app_context.h"
#include "engine/runtime.h"
#include "platform/fake/fake_platform.h"
#include "screens/showquote/quote_fonts.h"
#include "screens/showquote/showquote.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

class StandIn final : public engine::Scene {};

// Where the longest quote stands among all quotes, in the order the viewer reads them.
std::int64_t longestQuoteOffset() {
    SQLite::Database db(std::string(VELMORA_RESOURCE_DIR) + "/assets/database/phrases.db", SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT * FROM tabla");
    std::int64_t longest = 0;
    std::size_t length = 0;
    for (std::int64_t i = 0; q.executeStep(); ++i)
        if (const std::string phrase = q.getColumn("phrase").getString(); phrase.size() > length) {
            length = phrase.size();
            longest = i;
        }
    return longest;
}

struct TabletViewer {
    platform::fake::FakePlatform os{*platform::findDeviceProfile("tablet"), VELMORA_RESOURCE_DIR};
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<app::AppContext> ctx;
    screens::showquote::Showquote* scene = nullptr;

    TabletViewer() {
        engine::RuntimeOptions o;
        o.device = *platform::findDeviceProfile("tablet");
        o.resourceDir = VELMORA_RESOURCE_DIR;
        rt = engine::Runtime::create(o);
        ctx = std::make_unique<app::AppContext>(*rt, os.services(), platform::Console{});
        ctx->app.platform = "android";
        ctx->app.targetAppStore = "google";
        ctx->myModules.includeStatusBar = true;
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
        // All quotes open at the id less one: at the longest quote, which each repetition leaves
        // for the one before and steps back to.
        p.id = longestQuoteOffset() + 1;
        rt->scenes().gotoScene(app::viewerScene, 0, p);
        rt->flush();
        rt->advance(300);
        scene = static_cast<screens::showquote::Showquote*>(rt->scenes().find(app::viewerScene));
        draw();
    }

    void draw() { rt->renderer().drawFrame(rt->stage()); }
    screens::showquote::QuoteCard& card() { return *scene->state().card; }
};

TabletViewer& viewer() {
    static TabletViewer v;
    return v;
}

void nextToTheLongestQuote(benchmark::State& state) {
    TabletViewer& v = viewer();
    const auto font = static_cast<int>(state.range(0));
    while (v.card().fontIndex() != font) v.card().nextFont();
    v.rt->fonts().finishPreparing();
    for (auto _ : state) {
        v.scene->step(screens::showquote::Request::Previous);
        v.rt->step();
        v.draw();
        v.rt->fonts().forgetLayouts();
        const auto start = std::chrono::steady_clock::now();
        v.scene->step(screens::showquote::Request::Next);
        v.rt->step();
        v.draw();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetLabel(screens::showquote::fontsTable[static_cast<std::size_t>(font)]);
    state.counters["quoteSize"] = v.card().quote().size();
    state.counters["length"] = static_cast<double>(v.card().quote().text().size());
    state.counters["position"] = static_cast<double>(v.scene->state().source.state().position);
}

double maximum(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

}  // namespace

BENCHMARK(nextToTheLongestQuote)
    ->Name("nextLongest_tablet")
    ->DenseRange(0, static_cast<int>(screens::showquote::fontsTable.size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", maximum);

BENCHMARK_MAIN();
