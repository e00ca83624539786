// The glyph cache measures texts as SDL_ttf measures them, without asking SDL_ttf: every answer
// the line breaker takes (how many glyphs of a line's rest fit a width, how big a text or a line
// is) is checked here against SDL_ttf's own answer, in every quote font, for the texts the app
// shows and for texts that take the rarer paths (marks, hidden characters, tabs, line breaks).
#include "engine/font_library.h"
#include "engine/glyph_cache.h"
#include "engine/shaped_text.h"
#include "screens/showquote/quote_fonts.h"

#include <SDL2/SDL_ttf.h>
#include <SQLiteCpp/SQLiteCpp.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
const fs::path kRoot = VELMORA_TEST_RESOURCE_DIR;
const fs::path kFonts = kRoot / "assets/fonts";

fs::path shippedFile(const std::string& name) {
    std::ifstream in(kFonts / "fonts.tsv");
    std::string line;
    while (std::getline(in, line))
        if (const auto tab = line.find('\t'); tab != std::string::npos && line.substr(0, tab) == name)
            return kFonts / line.substr(tab + 1);
    return kFonts / name;
}

std::vector<std::string> longestQuotes(int count) {
    SQLite::Database db((kRoot / "assets/database/phrases.db").string(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT phrase FROM tabla ORDER BY length(phrase) DESC LIMIT ?");
    q.bind(1, count);
    std::vector<std::string> out;
    while (q.executeStep()) out.push_back(q.getColumn(0).getString());
    return out;
}

// The app's own longest quotes, and texts for the rarer paths: a combining accent and a soft
// hyphen (shaped at each size), a joiner, tabs, runs of spaces and line breaks, typographic
// punctuation, and a character no quote font has.
std::vector<std::string> texts() {
    auto out = longestQuotes(6);
    out.push_back("Perche\xCC\x81 la felicita\xCC\x80 e\xCC\x80 un viaggio, non una meta: parti\xC2\xAD" "colarmente oggi.");
    out.push_back("Zwei\xE2\x80\x8D" "worte, poi\ttab\te   spazi   in fila, \xE2\x80\x9C" "davvero\xE2\x80\x9D\xE2\x80\xA6 \xE2\x80\x94 fine ");
    out.push_back("Prima riga\nseconda riga, un po\xE2\x80\x99 pi\xC3\xB9 lunga di quanto serva\n\nquarta\n");
    out.push_back("Un fiore \xE2\x9D\x80 e un tulipano \xF0\x9F\x8C\xB7 nello stesso vaso, AVAVAV Tavola Wolf.");
    return out;
}

// The places a line of the renderer can start at: the text's start and after each delimiter.
std::vector<std::size_t> lineStarts(const std::string& text) {
    std::vector<std::size_t> out{0};
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == ' ' || text[i] == '\t' || text[i] == '\n') out.push_back(i + 1);
    return out;
}

class QuoteFont : public ::testing::TestWithParam<const char*> {
protected:
    fs::path file() const { return shippedFile(GetParam()); }
};

TEST_P(QuoteFont, MeasuresTextsAsSdlTtfDoes) {
    GlyphCache cache;
    for (const int px : {24, 109, 154}) {
        TTF_Init();
        TTF_Font* f = TTF_OpenFont(file().c_str(), px);
        ASSERT_TRUE(f);
        SizedFont* sized = cache.sized(file(), px);
        ASSERT_TRUE(sized);
        EXPECT_EQ(sized->metrics().lineSkip, TTF_FontLineSkip(f));
        EXPECT_EQ(sized->metrics().height, TTF_FontHeight(f));
        for (const std::string& text : texts()) {
            SCOPED_TRACE(::testing::Message() << px << " px: " << text);
            ShapedText shaped(*sized, text);
            int w = 0, h = 0;
            ASSERT_EQ(TTF_SizeUTF8(f, text.c_str(), &w, &h), 0);
            const TextExtent whole = shaped.extent();
            EXPECT_TRUE(whole.ok);
            EXPECT_EQ(whole.width, w);
            EXPECT_EQ(whole.height, h);
            for (const int width : {11 * px / 2, 4 * px}) {
                for (const std::size_t begin : lineStarts(text)) {
                    int extent = 0, count = 0;
                    ASSERT_EQ(TTF_MeasureUTF8(f, text.c_str() + begin, width, &extent, &count), 0);
                    EXPECT_EQ(shaped.fitting(begin, width), count) << "the rest from byte " << begin << " in " << width;
                }
            }
            // Lines as an unwrapped text has them: up to each line break.
            std::size_t from = 0;
            for (std::size_t to = text.find('\n'); from <= text.size(); to = text.find('\n', from)) {
                const std::size_t length = (to == std::string::npos ? text.size() : to) - from;
                const std::string part = text.substr(from, length);
                ASSERT_EQ(TTF_SizeUTF8(f, part.c_str(), &w, &h), 0);
                const TextExtent e = shaped.extent(from, length);
                EXPECT_EQ(e.width, w) << "the line from byte " << from;
                EXPECT_EQ(e.height, h) << "the line from byte " << from;
                if (to == std::string::npos) break;
                from = to + 1;
            }
        }
        TTF_CloseFont(f);
        TTF_Quit();
    }
}

// Where a font's positions scale, a text shaped once in font units and placed at a size is what
// shaping at that size gives, glyph for glyph; in the other fonts texts are shaped at each size.
TEST_P(QuoteFont, PlacesTextsShapedInFontUnitsAsShapingAtEachSizeDoes) {
    GlyphCache cache;
    SizedFont* probe = cache.sized(file(), 40);
    ASSERT_TRUE(probe);
    if (!probe->positionsScale()) {
        for (const std::string& text : texts()) EXPECT_FALSE(ShapedText(*probe, text).placed()) << text;
        return;
    }
    int compared = 0;
    for (int px = 9; px <= 170; px += 7) {
        SizedFont* sized = cache.sized(file(), px);
        ASSERT_TRUE(sized);
        for (const std::string& text : texts()) {
            const UnitRun& run = sized->unitRun(text);
            if (!run.scales) continue;
            std::vector<ShapedGlyph> shaped;
            sized->shape(text, shaped);
            ASSERT_EQ(run.glyphs.size(), shaped.size()) << px << " px: " << text;
            for (std::size_t i = 0; i < shaped.size(); ++i) {
                const ShapedGlyph placed = sized->place(run.glyphs[i]);
                const ShapedGlyph& s = shaped[i];
                ASSERT_TRUE(placed.index == s.index && placed.cluster == s.cluster && placed.xAdvance == s.xAdvance &&
                            placed.yAdvance == s.yAdvance && placed.xOffset == s.xOffset && placed.yOffset == s.yOffset &&
                            placed.unsafeToBreak == s.unsafeToBreak)
                    << px << " px, glyph " << i << " of: " << text;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 1000);
}

// One load of a TrueType glyph serves for its box and for the advance HarfBuzz asks FreeType
// for: the two are the same advance at every size.
TEST_P(QuoteFont, AdvancesReadOffAGlyphLoadAreFreeTypesAdvances) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, file().c_str(), 0, &face), 0);
    GlyphCache cache;
    for (int px = 8; px <= 170; px += 9) {
        ASSERT_EQ(FT_Set_Char_Size(face, 0, px * 64, 0, 0), 0);
        SizedFont* sized = cache.sized(file(), px);
        ASSERT_TRUE(sized);
        for (const char c : std::string("AVWaefgijmoqrstwy,.;'0")) {
            const FT_UInt g = FT_Get_Char_Index(face, static_cast<unsigned char>(c));
            FT_Fixed v = 0;
            ASSERT_EQ(FT_Get_Advance(face, g, FT_LOAD_DEFAULT, &v), 0);
            sized->box(g);
            EXPECT_EQ(sized->advance(g), static_cast<int>(static_cast<float>(v) + 512) >> 10) << px << " px '" << c << "'";
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

std::string paramName(const ::testing::TestParamInfo<const char*>& p) {
    std::string name;
    for (const char* c = p.param; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(QuoteFonts, QuoteFont, ::testing::ValuesIn(screens::showquote::fontsTable), paramName);

// A prepared font lays texts out at the prepared sizes without loading a glyph, and as a font
// library that loads them as it goes lays them out.
TEST(GlyphCacheAhead, APreparedFontLaysItsTextsOutWithoutLoadingAGlyph) {
    const std::string quote = longestQuotes(1).front();
    const std::vector<double> sizes{40, 38, 36, 19};
    for (const char* font : {"Pacifico", "CaveatBrush-Regular.ttf", "Roboto-Italic.ttf"}) {
        SCOPED_TRACE(font);
        FontLibrary prepared({kFonts}, kFonts / "Roboto-Regular.ttf");
        FontLibrary asItGoes({kFonts}, kFonts / "Roboto-Regular.ttf");
        prepared.setPixelsPerUnit(1.875);
        asItGoes.setPixelsPerUnit(1.875);
        prepared.prepare(font, sizes, quote);
        prepared.finishPreparing();
        const auto loads = prepared.glyphLoads();
        for (const double size : sizes) {
            const TextStyle style{font, size, 420, TextAlign::Center};
            const auto a = prepared.layout(style, quote);
            const auto b = asItGoes.layout(style, quote);
            EXPECT_EQ(a->lines, b->lines) << size;
            EXPECT_EQ(a->width, b->width) << size;
            EXPECT_EQ(a->height, b->height) << size;
        }
        EXPECT_EQ(prepared.glyphLoads(), loads) << "every glyph was measured ahead";
        EXPECT_GT(asItGoes.glyphLoads(), 0u);
    }
}

// Far more sizes than FreeType size objects are kept: a size whose object went is measured
// again as it was.
TEST(GlyphCacheAhead, ASizeLetGoOfIsMeasuredAsBefore) {
    const std::string quote = longestQuotes(1).front();
    FontLibrary fonts({kFonts}, kFonts / "Roboto-Regular.ttf");
    const TextStyle first{"Sansita-Italic.ttf", 30, 400, TextAlign::Left};
    const auto before = fonts.layout(first, quote);
    for (int size = 31; size < 90; ++size) fonts.layout({"Sansita-Italic.ttf", double(size), 400, TextAlign::Left}, quote);
    fonts.forgetLayouts();
    const std::string other = "Altri glyphi: xyzQKJ!";
    const auto afterOther = fonts.layout(first, other);
    FontLibrary fresh({kFonts}, kFonts / "Roboto-Regular.ttf");
    EXPECT_EQ(afterOther->lines, fresh.layout(first, other)->lines);
    EXPECT_EQ(afterOther->height, fresh.layout(first, other)->height);
    EXPECT_EQ(fonts.layout(first, quote)->lines, before->lines);
}

}  // namespace
}  // namespace engine
