#pragma once
// The 152 backgrounds of the quote card and of the picker's items: photos 1…134
// ("assets/img" + n + ".jpg"), radial gradients 135…145 and vertical linear gradients 146…152,
// whose colours and centres are rows of the tables `tableColors` and `tableGrad`. The card and
// the picker both ask backgroundFill, so a thumbnail always looks like the card it puts up.

#include "engine/fill.h"

#include <optional>
#include <string>

namespace services {

inline constexpr int cantImg = 134;
inline constexpr int firstRadial = 135;
inline constexpr int lastRadial = 145;
inline constexpr int firstLinear = 146;
inline constexpr int backgroundCount = 152;

// What a radial item carries: its `tableColors` row (`nameInd`) and `tableGrad` row (`nameInd2`).
struct GradientRows {
    int colorRow = 0;
    int centreRow = 0;
    bool operator==(const GradientRows&) const = default;
};

struct ColorRow {
    engine::Color first;   // inner, or top
    engine::Color second;  // outer, or bottom
};

struct GradCentre {
    double x = 0.5, y = 0.5;
};

bool isBackground(int n);
bool isPhoto(int n);
bool isRadial(int n);
bool isLinear(int n);

// Row 1…16 of `tableColors`; nothing for a row the table does not hold (7, or out of range).
std::optional<ColorRow> tableColors(int row);
// Row 1…3 of `tableGrad`.
std::optional<GradCentre> tableGrad(int row);

// The rows a radial background's picker item carries; nothing for the other numbers.
std::optional<GradientRows> radialRows(int n);
// The `tableColors` row of a linear background: n − 145 + 9.
std::optional<int> linearRow(int n);

std::string photoPath(int n);

// The fill of background n. A radial gradient takes `rows` (the chosen item's) when they name
// real rows, else its own. Nothing for a number that is no background.
std::optional<engine::Fill> backgroundFill(int n, std::optional<GradientRows> rows = std::nullopt);

}  // namespace services
