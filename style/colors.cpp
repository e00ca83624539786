/*
 * Holds the colour tables of the themes and the look-ups into them. The tables run in parallel:
 * row n - 1 of each belongs to theme n, so a new theme needs a row in all of them. The static
 * look-ups answer a bad index with the default theme, while `setIndice` refuses it.
 */
#include "style/colors.h"

namespace style {

const std::array<ColorPair, themeCount> Colors::themes = {{
    {{0.9372, 0.5921, 0.0392, 1}, {0.149, 0.0078, 0.0313, 1}},
    {{0.8, 0, 0.2, 1}, {0.149, 0.0078, 0.0313, 1}},
    {{0.149, 0.7764, 0.5529, 1}, {0.0156, 0.1019, 0.1843, 1}},
    {{0.1058, 0.4313, 0.7882, 1}, {0.0313, 0.0941, 0.2117, 1}},
    {{1, 0.2509, 0.5058, 1}, {0.1333, 0.0823, 0.098, 1}},
    {{0.7411, 0.0196, 0.8666, 1}, {0.1333, 0.0823, 0.098, 1}},
    {{0.5882, 0.5882, 0.5882, 1}, {0.149, 0.196, 0.2196, 1}},
}};

const std::array<Color, themeCount> Colors::color1 = {{
    {1, 0.3921, 0, 1},
    {1, 0.2235, 0.4627, 1},
    {0.2627, 0.9372, 0.3882, 1},
    {0.098, 0.9215, 1, 1},
    {0.9333, 0.2235, 0.7725, 1},
    {1, 0.0784, 1, 1},
    {0.9607, 0.9607, 0.9607, 1},
}};

const std::array<Color, themeCount> Colors::rayita = {{
    {0.9372, 0.5921, 0.0392, 1},
    {0.9333, 0.2392, 0.2274, 1},
    {0.5058, 0.9764, 0, 0.9},
    {0.098, 0.9215, 1, 1},
    {0.9333, 0.2235, 0.7725, 1},
    {0.9333, 0.2235, 0.7725, 1},
    {1, 1, 1, 0.8},
}};

namespace {
// Shared gradients: themes 1 and 5 use the blue one, 2, 3, 4 and 6 the orange one, and 7 has its
// own.
constexpr ColorPair blueButtons{{0, 0.5686, 0.9176, 1}, {0.0078, 0.1686, 0.5411, 1}};
constexpr ColorPair orangeButtons{{0.9764, 0.7137, 0.1176, 1}, {0.9294, 0.1294, 0.047, 1}};
}  // namespace

const std::array<ColorPair, themeCount> Colors::botones = {{
    blueButtons,
    orangeButtons,
    orangeButtons,
    orangeButtons,
    blueButtons,
    orangeButtons,
    {{0.8, 0, 0.2, 1}, {0.2, 0.2, 0.2, 1}},
}};

namespace {
// Turns a theme number into a row: 1 gives 0 and 7 gives 6. Anything else, such as 0 or 8, gives
// 1, the row of theme 2, so the tables are never read out of bounds.
std::size_t slot(int index) { return static_cast<std::size_t>(Colors::isValidTheme(index) ? index - 1 : defaultTheme - 1); }
}  // namespace

const ColorPair& Colors::theme(int index) { return themes[slot(index)]; }
const Color& Colors::accent(int index) { return color1[slot(index)]; }
const Color& Colors::line(int index) { return rayita[slot(index)]; }
const ColorPair& Colors::buttons(int index) { return botones[slot(index)]; }

// The check comes before any write, so the index and both colours always belong to the same theme.
bool Colors::setIndice(int index) {
    if (!isValidTheme(index)) return false;
    m_indice = index;
    m_greenLight = themes[slot(index)].first;
    m_greenDark = themes[slot(index)].second;
    return true;
}

}  // namespace style
