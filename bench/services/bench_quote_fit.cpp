// The card's fitting loop as the viewer runs it: the longest quote of the shipped database starts
// at the base size and shrinks by 2 until quote and author fit 0.9 of the card's side. One
// repetition is one whole fit, so the aggregates (median, max) are per-fit numbers, for each quote
// font on the phone and the tablet.
//
// `newQuote` lays the quote out afresh every time, as when a quote is loaded, in a font prepared
// as the viewer prepares the fonts it shows and may show next (opened, and measured ahead at the
// sizes the fit goes through): nothing of the quote is kept from one repetition to the next but
// its glyphs' measurements. `firstUse` is the same fit in a font library of its own each time,
// with nothing of the font open or measured: the slow step of a font, paid when a font is chosen
// before its preparation ahead is done. `gesture` repeats the fit on the same text, as the
// text-size gesture does on every move.
#include "engine/runtime.h"
#include "screens/showquote/quote_fonts.h"
#include "engine/text.h"
#include "services/layout/quote_fit.h"
#include "services/layout/quote_font_preparation.h"
#include "services/my_modules.h"
#include "style/fonts.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// The quote in its font, the author in the same font at half the size.
struct Texts {
    engine::Text quote;
    engine::Text author;

    Texts(const std::shared_ptr<engine::FontLibrary>& fonts, const Card& card, const LongestQuote& q,
          const std::string& font)
        : quote(fonts, engine::TextOptions(q.phrase, font, card.baseSize)
                           .wrap(0.85 * card.side)
                           .aligned(engine::TextAlign::Center)),
          author(fonts, engine::TextOptions(q.author, font, card.baseSize / 2)
                            .wrap(0.85 * card.side)
                            .aligned(engine::TextAlign::Center)) {}

    // Every fit starts where a newly loaded quote starts: the base size.
    services::QuoteFit fit(const Card& card) {
        quote.setSize(card.baseSize);
        author.setSize(card.baseSize / 2);
        return services::fitQuoteToCard(quote, author, true, card.side);
    }
};

Card& cardFor(const char* profile) {
    static std::map<std::string, std::unique_ptr<Card>> cards;
    auto& card = cards[profile];
    if (!card) card = std::make_unique<Card>(profile);
    return *card;
}

const LongestQuote& theLongestQuote() {
    static const LongestQuote quote = longestQuote();
    return quote;
}

const char* fontName(const benchmark::State& state) { return kQuoteFonts[static_cast<std::size_t>(state.range(0))]; }

void fitLongestQuote(benchmark::State& state, const char* profile, Fit kind) {
    Card& card = cardFor(profile);
    const std::string font = shippedFile(fontName(state));
    const auto fonts = card.rt->fontLibrary();
    services::prepareQuoteFont(*fonts, font, font, card.baseSize);
    fonts->finishPreparing();
    Texts texts(fonts, card, theLongestQuote(), font);
    services::QuoteFit fit;
    for (auto _ : state) {
        if (kind == Fit::NewQuote) fonts->forgetLayouts();
        fit = texts.fit(card);
        benchmark::DoNotOptimize(fit);
    }
    state.SetLabel(fontName(state));
    state.counters["size"] = fit.quoteSize;
    state.counters["steps"] = fit.shrinkSteps;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A font library of its own at the device's scale: nothing of any font open or measured.
std::shared_ptr<engine::FontLibrary> freshLibrary(const Card& card) {
    const std::vector dirs{kRoot / "assets/fonts"};
    auto fonts = std::make_shared<engine::FontLibrary>(dirs, engine::FontLibrary::findDefaultFont(dirs));
    fonts->setPixelsPerUnit(card.rt->fontLibrary()->pixelsPerUnit());
    return fonts;
}

void firstUse(benchmark::State& state, const char* profile) {
    Card& card = cardFor(profile);
    const std::string font = shippedFile(fontName(state));
    services::QuoteFit fit;
    for (auto _ : state) {
        const auto fonts = freshLibrary(card);
        Texts texts(fonts, card, theLongestQuote(), font);
        const auto start = std::chrono::steady_clock::now();
        fit = texts.fit(card);
        state.SetIterationTime(secondsSince(start));
    }
    state.SetLabel(fontName(state));
    state.counters["size"] = fit.quoteSize;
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
BENCHMARK_CAPTURE(firstUse, firstUse_phone, "android-phone")->Apply(fonts)->UseManualTime();
BENCHMARK_CAPTURE(firstUse, firstUse_tablet, "tablet")->Apply(fonts)->UseManualTime();

BENCHMARK_MAIN();
