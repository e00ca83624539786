#pragma once
// The colour module `c`: the palette, the seven themes with their companion colours, and the
// current theme with its two main colours.

#include "engine/color.h"

#include <array>
#include <utility>

namespace style {

using engine::Color;

struct ColorPair {
    Color first;   // light, or top
    Color second;  // dark, or bottom
};

inline constexpr int themeCount = 7;
inline constexpr int defaultTheme = 2;

class Colors {
public:
    // Palette.
    static constexpr Color colorP500{0.1294, 0.1294, 0.1294, 1};
    static constexpr Color colorP700{0, 0, 0, 1};
    static constexpr Color colorTextPLight{1, 1, 1, 1};
    static constexpr Color colorGrayLight1 = Color::grey(0.9607);
    static constexpr Color colorBack = Color::grey(0.980392);

    // Per theme, indexed 1…7 through the accessors below.
    static const std::array<ColorPair, themeCount> themes;
    static const std::array<Color, themeCount> color1;   // accent
    static const std::array<Color, themeCount> rayita;   // thin lines
    static const std::array<ColorPair, themeCount> botones;  // button gradients, top and bottom

    static const ColorPair& theme(int index);
    static const Color& accent(int index);
    static const Color& line(int index);
    static const ColorPair& buttons(int index);
    static bool isValidTheme(int index) { return index >= 1 && index <= themeCount; }

    // The current theme. Setting it sets `greenLight` and `greenDark` at once; an index outside
    // 1…7 is refused and leaves the theme as it was.
    int indice() const { return m_indice; }
    bool setIndice(int index);
    const Color& greenLight() const { return m_greenLight; }
    const Color& greenDark() const { return m_greenDark; }

private:
    int m_indice = defaultTheme;
    Color m_greenLight = themes[defaultTheme - 1].first;
    Color m_greenDark = themes[defaultTheme - 1].second;
};

}  // namespace style
