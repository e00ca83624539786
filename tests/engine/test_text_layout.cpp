// Laying out a text measures it without drawing, and must break its lines exactly where SDL_ttf's
// wrapped renderer breaks them when the text is finally drawn: otherwise a fitted quote would be
// drawn taller or wider than it was measured. Each case draws the measured lines one by one and
// compares them, pixel for pixel, with the renderer's own wrapped picture.
#include "engine/content_area.h"
#include "screens/showquote/quote_fonts.h"
#include "engine/font_library.h"

#include <SDL2/SDL_ttf.h>
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace engine {
namespace {

// The viewer's quote fonts, in stepping order.
constexpr const auto& kQuoteFonts = screens::showquote::fontsTable;

const std::filesystem::path kRoot = VELMORA_TEST_RESOURCE_DIR;


std::map<std::string, std::string> shippedFiles() {
    std::map<std::string, std::string> files;
    std::ifstream in(kRoot / "assets/fonts/fonts.tsv");
    std::string line;
    while (std::getline(in, line))
        if (const auto tab = line.find('\t'); tab != std::string::npos)
            files[line.substr(0, tab)] = line.substr(tab + 1);
    return files;
}

std::string longestQuote() {
    SQLite::Database db((kRoot / "assets/database/phrases.db").string(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT phrase FROM tabla ORDER BY length(phrase) DESC LIMIT 1");
    return q.executeStep() ? q.getColumn(0).getString() : std::string();
}

// Texts that exercise each rule of the breaking: long and short, a word wider than the line,
// line breaks (also two in a row and one at the end), runs of spaces, tabs, accents and
// typographic punctuation.
std::vector<std::string> texts() {
    return {longestQuote(),
            "Ecco la frase.",
            "Chi è felice rende felici anche gli altri, perché la felicità è contagiosa… “davvero”.",
            "Precipitevolissimevolmente incomprensibilissimamente, disse l’autore.",
            "Prima riga\nseconda riga, un po’ più lunga di quanto serva\n\nquarta\n",
            "\n",
            "Spazi   in   fila  e\tuna tabulazione, poi la fine con uno spazio ",
            "«Non è mai troppo tardi» — Seneca"};
}

struct Case {
    double pixelsPerUnit;
    double size;
    double wrapWidth;
};

// The measured lines drawn one by one where the wrapped renderer puts them: each at its row,
// aligned within the layout's width. The blended renderer adds the coverage of glyphs that
// overlap by OR-ing their alpha, so overlapping rows are combined the same way.
std::vector<Uint8> drawLines(TTF_Font* f, const std::string& text, const TextLayout& layout, TextAlign align,
                             int w, int h) {
    std::vector<Uint8> alpha(static_cast<std::size_t>(w * h), 0);
    const int lineSkip = TTF_FontLineSkip(f);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const std::string part = text.substr(layout.lines[i].begin, layout.lines[i].length);
        if (part.empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, part.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) continue;
        const int x0 = align == TextAlign::Right ? w - s->w : align == TextAlign::Center ? w / 2 - s->w / 2 : 0;
        const int y0 = static_cast<int>(i) * lineSkip;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const int tx = x0 + x, ty = y0 + y;
                if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
                alpha[static_cast<std::size_t>(ty * w + tx)] |= static_cast<Uint8>(row[x] >> 24);
            }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
    return alpha;
}

std::vector<Uint8> alphaOf(SDL_Surface& s) {
    std::vector<Uint8> alpha(static_cast<std::size_t>(s.w * s.h));
    SDL_LockSurface(&s);
    for (int y = 0; y < s.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < s.w; ++x) alpha[static_cast<std::size_t>(y * s.w + x)] = static_cast<Uint8>(row[x] >> 24);
    }
    SDL_UnlockSurface(&s);
    return alpha;
}

class TextLayoutMatchesTheRenderer : public ::testing::TestWithParam<const char*> {};

TEST_P(TextLayoutMatchesTheRenderer, InEveryQuoteFont) {
    const auto files = shippedFiles();
    const auto file = files.find(GetParam());
    ASSERT_NE(file, files.end()) << GetParam() << " is not in fonts.tsv";
    const auto path = kRoot / "assets/fonts" / file->second;
    FontLibrary fonts({kRoot / "assets/fonts"}, FontLibrary::findDefaultFont({kRoot / "assets/fonts"}));
    ASSERT_EQ(fonts.resolve(path.string()), path);

    const double phone = ContentArea::forDevice(*platform::findDeviceProfile("android-phone"), Orientation::Portrait).scale;
    const double tablet = ContentArea::forDevice(*platform::findDeviceProfile("tablet"), Orientation::Portrait).scale;
    // The card's base size and wrap width on each screen, sizes the fitting loop passes through,
    // the author's half size, and no wrapping at all.
    const Case cases[] = {{phone, 58, 420}, {phone, 38, 420}, {phone, 19, 420},   {tablet, 77, 580},
                          {tablet, 51, 580}, {tablet, 13, 580}, {tablet, 30, 0}};
    const TextAlign aligns[] = {TextAlign::Center, TextAlign::Left, TextAlign::Right};
    for (const Case& c : cases) {
        fonts.setPixelsPerUnit(c.pixelsPerUnit);
        const int px = static_cast<int>(std::lround(c.size * c.pixelsPerUnit));
        TTF_Font* f = TTF_OpenFont(path.c_str(), px);
        ASSERT_TRUE(f);
        for (const std::string& text : texts())
            for (TextAlign align : aligns) {
                const TextStyle style{path.string(), c.size, c.wrapWidth, align};
                SCOPED_TRACE(::testing::Message() << "size " << c.size << " at " << c.pixelsPerUnit << " px/unit, wrap "
                                                  << c.wrapWidth << ", align " << static_cast<int>(align) << ": " << text);
                const auto layout = fonts.layout(style, text);
                const auto picture = fonts.rasterize(style, text);
                if (!picture) {
                    // Some fonts give a line break no width: then the renderer draws nothing.
                    EXPECT_TRUE(layout->lines.empty());
                    EXPECT_EQ(layout->width, 0);
                    continue;
                }
                ASSERT_EQ(std::lround(layout->width * c.pixelsPerUnit), picture->w);
                ASSERT_EQ(std::lround(layout->height * c.pixelsPerUnit), picture->h);
                TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_LEFT);
                EXPECT_TRUE(drawLines(f, text, *layout, align, picture->w, picture->h) == alphaOf(*picture))
                    << "the measured lines are not the drawn ones";
            }
        TTF_CloseFont(f);
    }
}

INSTANTIATE_TEST_SUITE_P(QuoteFonts, TextLayoutMatchesTheRenderer, ::testing::ValuesIn(kQuoteFonts),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             std::string name;
                             for (const char* c = p.param; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(TextLayout, MeasuringDrawsNothingAndRepeatsItsAnswer) {
    FontLibrary fonts({kRoot / "assets/fonts"}, FontLibrary::findDefaultFont({kRoot / "assets/fonts"}));
    const TextStyle style{"Roboto-Regular.ttf", 30, 300, TextAlign::Center};
    const auto a = fonts.layout(style, "Una frase che va a capo almeno una volta");
    const auto b = fonts.layout(style, "Una frase che va a capo almeno una volta");
    EXPECT_EQ(a, b) << "the same text at the same size is measured once";
    EXPECT_GE(a->lines.size(), 2u);
    fonts.setPixelsPerUnit(2);
    EXPECT_NE(fonts.layout(style, "Una frase che va a capo almeno una volta")->serial, a->serial)
        << "another scale lays the text out again";
}

TEST(TextLayout, TheEmptyTextHasNothingToDrawAndOneLineOfHeight) {
    FontLibrary fonts({kRoot / "assets/fonts"}, FontLibrary::findDefaultFont({kRoot / "assets/fonts"}));
    const TextStyle style{"Roboto-Regular.ttf", 30, 300, TextAlign::Center};
    const auto layout = fonts.layout(style, "");
    EXPECT_TRUE(layout->lines.empty());
    EXPECT_EQ(layout->width, 0);
    EXPECT_GT(layout->lineHeight, 30);
    EXPECT_DOUBLE_EQ(layout->height, layout->lineHeight);
    EXPECT_FALSE(fonts.rasterize(style, ""));
}

}  // namespace
}  // namespace engine
