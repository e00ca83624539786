// Every font name the app asks for must resolve, through assets/fonts/fonts.tsv, to a file that
// SDL_ttf opens and that draws Italian text with its typographic punctuation.
#include "screens/showquote/quote_fonts.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// The viewer's quote fonts, in stepping order.
constexpr const auto& kQuoteFonts = screens::showquote::fontsTable;

const std::filesystem::path kFonts = std::filesystem::path(VELMORA_TEST_RESOURCE_DIR) / "assets/fonts";

// AlexBrush-Regular.ttf is the one name allNames drops from the quote table, so FontFile covers it
// through this list; taking it out here would leave that face unopened.
const std::vector<std::string> kInterfaceFonts = {
    "Roboto-Regular.ttf", "Roboto-Medium.ttf", "Roboto-Italic.ttf", "Lato-Regular.ttf",
    "AlexBrush-Regular.ttf"};

// Accented letters of Italian, curly quotes, guillemets, dashes and the ellipsis.
const std::u32string kRequired = U"àèéìíòóùÀÈÉÌÒÙ’‘“”«»–—…";

struct MappingLine {
    std::string name;
    std::string file;
};

// At least four hex digits and a trailing space, so that results can be strung together: 0xE0
// gives "U+00E0 ".
std::string codePoint(Uint32 code) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X ", static_cast<unsigned>(code));
    return buf;
}

// Splits each line at its first tab. A line without one is kept with an empty file, so that the
// mapping test can report it; a file that cannot be opened yields no lines.
std::vector<MappingLine> readMapping() {
    std::ifstream in(kFonts / "fonts.tsv");
    std::vector<MappingLine> lines;
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        lines.push_back(tab == std::string::npos ? MappingLine{line, ""}
                                                 : MappingLine{line.substr(0, tab), line.substr(tab + 1)});
    }
    return lines;
}

// emplace keeps the first line of a repeated name; the repeat itself shows up in the counts of the
// mapping test.
std::map<std::string, std::string> mappingByName() {
    std::map<std::string, std::string> byName;
    for (const auto& [name, file] : readMapping()) byName.emplace(name, file);
    return byName;
}

TEST(FontMapping, HasOneWellFormedLinePerNameTheAppUses) {
    const auto lines = readMapping();
    ASSERT_FALSE(lines.empty()) << "missing or empty " << (kFonts / "fonts.tsv");

    std::map<std::string, int> seen;
    for (const auto& [name, file] : lines) {
        ++seen[name];
        EXPECT_FALSE(file.empty()) << "no file for " << name;
        // The file is looked up inside the fonts folder only: a path here would escape it.
        EXPECT_EQ(file.find_first_of("/\\"), std::string::npos) << name << " -> " << file;
        EXPECT_NE(file, "..") << name;
        EXPECT_TRUE(file.ends_with(".ttf")) << name << " -> " << file << " (TrueType only)";
    }
    // Set to 1, not counted up, since a name in both lists still needs just one line. Comparing
    // the whole maps then catches a missing name, one the app does not use, and a repeated one,
    // which has 2 in seen.
    std::map<std::string, int> expected;
    for (const auto& n : kInterfaceFonts) expected[n] = 1;
    for (const auto& n : kQuoteFonts) expected[n] = 1;
    EXPECT_EQ(seen, expected);
}

class FontFile : public testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

TEST_P(FontFile, OpensAndCoversItalianText) {
    const auto mapping = mappingByName();
    const auto it = mapping.find(GetParam());
    ASSERT_NE(it, mapping.end()) << GetParam() << " is not in fonts.tsv";
    const auto path = kFonts / it->second;

    // The font is a raw pointer, so nothing between the null check and TTF_CloseFont may return
    // early. Findings are gathered in strings and checked after the close, which also lists every
    // bad character of a face in one run.
    TTF_Font* font = TTF_OpenFont(path.c_str(), 32);
    ASSERT_NE(font, nullptr) << path << ": " << TTF_GetError();
    std::string missing;
    std::string blank;
    for (const char32_t ch : kRequired) {
        const auto code = static_cast<Uint32>(ch);
        if (TTF_GlyphIsProvided32(font, code) == 0) {
            missing += codePoint(code);
            continue;
        }
        // A face can map a letter to an empty glyph; that passes the lookup but draws nothing.
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, code, &minX, &maxX, &minY, &maxY, &advance) != 0 || maxX <= minX ||
            maxY <= minY) {
            blank += codePoint(code);
        }
    }
    TTF_CloseFont(font);
    EXPECT_TRUE(missing.empty()) << path << " lacks " << missing;
    EXPECT_TRUE(blank.empty()) << path << " draws nothing for " << blank;
}

std::vector<std::string> allNames() {
    std::vector<std::string> names = kInterfaceFonts;
    for (const auto& n : kQuoteFonts) {
        // A name in both lists would become two parameters with the same test name, which gtest
        // does not accept.
        if (std::string(n) != "AlexBrush-Regular.ttf") names.push_back(n);
    }
    return names;
}

// gtest allows only letters, digits and underscores here: "Roboto-Regular.ttf" becomes
// "Roboto_Regular_ttf". Names that differ only in punctuation would collide.
std::string testName(const testing::TestParamInfo<std::string>& info) {
    std::string out;
    for (const char ch : info.param) out += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return out;
}

INSTANTIATE_TEST_SUITE_P(AppFonts, FontFile, testing::ValuesIn(allNames()), testName);

}  // namespace
