// The card's fitting loop as the viewer runs it: the longest quote of the shipped database starts
// at the base size and shrinks by 2 until quote and author fit 0.9 of the card's side. One
// repetition is one whole fit, so the aggregates (median, max) are per-fit numbers, for each quote
// font on the phone and the tablet.
//
// `newQuote` measures every fit afresh, as when a quote is loaded: its first repetition also opens
// the font at each size (the max), the others find the fonts open (the median). `gesture` repeats
// the fit on the same text, as the text-size gesture does on every move.
#include "engine/runtime.h"
#include "screens/showquote/quote_fonts.h"
#include "engine/text.h"
#include "services/layout/quote_fit.h"
#include "services/my_modules.h"
#include "style/fonts.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

// The viewer's quote fonts, in stepping order.
constexpr const auto& kQuoteFonts = screens::showquote::fontsTable;

const std::filesystem::path kRoot = VELMORA_RESOURCE_DIR;


// The shipped file each font name stands for (assets/fonts/fonts.tsv).
std::string shippedFile(const std::string& name) {
    std::ifstream in(kRoot / "assets/fonts/fonts.tsv");
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        if (tab != std::string::npos && line.substr(0, tab) == name) return line.substr(tab + 1);
    }
    return name;
}

struct LongestQuote {
    std::string phrase;
    std::string author;
};

LongestQuote longestQuote() {
    SQLite::Database db((kRoot / "assets/database/phrases.db").string(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT phrase, author FROM tabla ORDER BY length(phrase) DESC LIMIT 1");
    q.executeStep();
    return {q.getColumn(0).getString(), q.getColumn(1).getString()};
}

struct Card {
    std::unique_ptr<engine::Runtime> rt;
    double side = 0;
    double baseSize = 0;

    explicit Card(const char* profile) {
        engine::RuntimeOptions o;
        o.device = *platform::findDeviceProfile(profile);
        o.resourceDir = kRoot;
        rt = engine::Runtime::create(o);
        const auto& c = rt->content();
        side = std::min(c.actualWidth, c.actualHeight - c.statusBarHeight - style::Fonts::toolBarHeight - 2 * 74);
        baseSize = services::MyModules::quoteSizeFor(c.actualWidth);
    }
};

enum class Fit { NewQuote, Gesture };

void fitLongestQuote(benchmark::State& state, const char* profile, Fit kind) {
    static std::map<std::string, std::unique_ptr<Card>> cards;
    auto& card = cards[profile];
    if (!card) card = std::make_unique<Card>(profile);
    static const LongestQuote quote = longestQuote();
    const std::string font = shippedFile(kQuoteFonts[static_cast<std::size_t>(state.range(0))]);

    const auto fonts = card->rt->fontLibrary();
    engine::Text text(fonts, engine::TextOptions(quote.phrase, font, card->baseSize)
                                 .wrap(0.85 * card->side)
                                 .aligned(engine::TextAlign::Center));
    engine::Text author(fonts, engine::TextOptions(quote.author, font, card->baseSize / 2)
                                   .wrap(0.85 * card->side)
                                   .aligned(engine::TextAlign::Center));
    services::QuoteFit fit;
    for (auto _ : state) {
        // Every fit starts where a newly loaded quote starts: the base size.
        if (kind == Fit::NewQuote) fonts->forgetLayouts();
        text.setSize(card->baseSize);
        author.setSize(card->baseSize / 2);
        fit = services::fitQuoteToCard(text, author, true, card->side);
        benchmark::DoNotOptimize(fit);
    }
    state.SetLabel(kQuoteFonts[static_cast<std::size_t>(state.range(0))]);
    state.counters["size"] = fit.quoteSize;
    state.counters["steps"] = fit.shrinkSteps;
}

double maximum(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

void fonts(benchmark::internal::Benchmark* b) {
    b->DenseRange(0, static_cast<int>(kQuoteFonts.size()) - 1)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(30)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("max", maximum);
}

}  // namespace

BENCHMARK_CAPTURE(fitLongestQuote, newQuote_phone, "android-phone", Fit::NewQuote)->Apply(fonts);
BENCHMARK_CAPTURE(fitLongestQuote, newQuote_tablet, "tablet", Fit::NewQuote)->Apply(fonts);
BENCHMARK_CAPTURE(fitLongestQuote, gesture_phone, "android-phone", Fit::Gesture)->Apply(fonts);
BENCHMARK_CAPTURE(fitLongestQuote, gesture_tablet, "tablet", Fit::Gesture)->Apply(fonts);

BENCHMARK_MAIN();
