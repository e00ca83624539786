/*
 * Turns a background's number into the colours of the quote, the author line and the shadow, by
 * looking the number up in fixed lists. quoteColorsFor starts from white text without a shadow and
 * lets later steps override earlier ones: dark text, then coloured text, then the shadow. The
 * shadow comes last because the contrast case reads the text colour already chosen.
 */
#include "screens/showquote/quote_colors.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace screens::showquote {
namespace {

constexpr int textColorDarkIndex[] = {2,  7,  8,  13, 14, 16, 17, 19,  20,  21,  23,  24,  30,  37,
                                      39, 41, 44, 54, 60, 61, 62, 63,  64,  65,  79,  80,  81,  95,
                                      101, 102, 103, 105, 106, 114, 120, 122, 123, 124, 125, 134};

// The row indexes textColors without a bounds check, so it must stay between 0 and 3. Photo 16 has
// row 1 and gets the colour 21, 14, 87.
struct ColouredPhoto {
    int photo;
    int row;  // into textColors
};
constexpr ColouredPhoto textColorsIndex[] = {{15, 0}, {80, 0}, {120, 0}, {123, 0}, {16, 1}, {17, 1}, {60, 1},
                                             {63, 1}, {64, 1}, {61, 2},  {62, 2},  {81, 3}, {82, 3}};
constexpr std::array<std::array<int, 3>, 4> textColors = {{{0, 47, 41}, {21, 14, 87}, {73, 51, 36}, {69, 11, 103}}};

constexpr int llevanSombraTable[] = {1,  2,  3,  8,  13, 14,  15,  16,  17,  23,  24,  26,  27,  28,  29,
                                     30, 31, 32, 37, 38, 39,  42,  44,  46,  50,  51,  54,  56,  58,  66,
                                     68, 72, 73, 74, 76, 78,  82,  83,  85,  87,  88,  89,  90,  93,  96,
                                     106, 107, 108, 109, 110, 111, 113, 114, 115, 116, 117, 119, 120, 125, 129};
constexpr int llevanSombraLight[] = {2, 8, 13, 14, 15, 16, 17, 23, 24, 30, 37, 39, 44, 54, 82, 106, 114, 120, 125};
// Measured over the quote's area of each background (tests/screens_showquote/test_quote_contrast.cpp):
// white text stays under 3:1 on these bright gradients (1.3:1 to 2.3:1), the radial ones where
// their light centre lies under the quote, the linear ones from yellow or pale green.
constexpr int contrastShadowTable[] = {135, 136, 142, 143, 146, 147, 148, 149, 152};

// Taking the array by reference lets N follow the table's length. The search is linear, so the
// tables need no particular order.
template <std::size_t N>
bool contains(const int (&table)[N], int n) {
    return std::find(std::begin(table), std::end(table), n) != std::end(table);
}

constexpr double nearBlack = 0.01;
constexpr double darkShadowAlpha = 0.65;

}  // namespace

bool inTextColorDarkIndex(int n) { return contains(textColorDarkIndex, n); }
bool inLlevanSombraTable(int n) { return contains(llevanSombraTable, n); }
bool inLlevanSombraLight(int n) { return contains(llevanSombraLight, n); }
bool inContrastShadowTable(int n) { return contains(contrastShadowTable, n); }

QuoteColors quoteColorsFor(int n) {
    QuoteColors c;
    if (inTextColorDarkIndex(n)) {
        c.text = engine::Color::grey(nearBlack);
        c.quoteAlpha = 0.87;
        c.authorAlpha = 0.54;
    }
    // This runs after the dark case because photos such as 80 are in both tables: 80 ends with the
    // colour 0, 47, 41 and a quote opacity of 1, but keeps the dark case's author opacity of 0.54.
    for (const auto& entry : textColorsIndex) {
        if (entry.photo != n) continue;
        const auto& rgb = textColors[static_cast<std::size_t>(entry.row)];
        c.text = engine::Color::rgb255(rgb[0], rgb[1], rgb[2]);
        c.quoteAlpha = 1;
        break;
    }
    // Photo 1 gets a black shadow at 0.65, photo 2 a white one at 1. The light list is consulted
    // only for photos already in the shadow table, so a number added to it alone changes nothing
    // here.
    if (inLlevanSombraTable(n)) {
        const bool light = inLlevanSombraLight(n);
        c.shadow = light ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
        c.shadowAlpha = light ? 1 : darkShadowAlpha;
    } else if (inContrastShadowTable(n)) {
        // The shadow the other backgrounds use, of the colour that sets the text apart.
        const bool lightText = c.text.r + c.text.g + c.text.b > 1.5;
        c.shadow = lightText ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1};
        c.shadowAlpha = lightText ? darkShadowAlpha : 1;
    }
    return c;
}

}  // namespace screens::showquote
