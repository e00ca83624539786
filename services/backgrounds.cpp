/*
 * Turns a background number into a fill: photos become an image path, the two gradient ranges are
 * looked up in fixed colour and centre tables. Numbers and rows are 1-based while the arrays are
 * 0-based, so the lookups check the range before they subtract. The three ranges meet without gap
 * or overlap, which lets backgroundFill test them one after another and treat what is left as no
 * background.
 */
#include "services/backgrounds.h"

#include <array>

namespace services {
namespace {

using engine::Color;

constexpr int colorRowCount = 16;
constexpr int unusedColorRow = 7;

const std::array<ColorRow, colorRowCount>& colorRows() {
    static const std::array<ColorRow, colorRowCount> rows = {{
        {{0.9372, 0.5921, 0.0392, 1}, {0.149, 0.0078, 0.0313, 1}},   // 1
        {{0.149, 0.7764, 0.5529, 1}, {0.0156, 0.1019, 0.1843, 1}},   // 2
        {{1, 0.2509, 0.5058, 1}, {0.1333, 0.0823, 0.098, 1}},        // 3
        {{0.7411, 0.0196, 0.8666, 1}, {0.1333, 0.0823, 0.098, 1}},   // 4
        {{0.0117, 0.3294, 0.2627, 1}, {0.0156, 0.1019, 0.1843, 1}},  // 5
        {{0.8, 0, 0.2, 1}, {0.149, 0.0078, 0.0313, 1}},              // 6
        {{0, 0, 0, 1}, {0, 0, 0, 1}},                                // 7: no background uses it
        {{1, 0.7568, 0.0274, 1}, {0.3529, 0.2666, 0, 1}},            // 8
        {{0, 0.5686, 0.9176, 1}, {0.0078, 0.1686, 0.5411, 1}},       // 9
        {{1, 0.9215, 0.2313, 1}, {0.9568, 0.2627, 0.2117, 1}},       // 10
        {{1, 0.9215, 0.2313, 1}, {0, 0.9019, 0.4627, 1}},            // 11
        {{1, 0.9215, 0.2313, 1}, {1, 0.2509, 0.5058, 1}},            // 12
        {{0, 0.9019, 0.4627, 1}, {0.1294, 0.5882, 0.9529, 1}},       // 13
        {{0.1294, 0.5882, 0.9529, 1}, {0.6117, 0.1529, 0.6901, 1}},  // 14
        {{1, 0.2509, 0.5058, 1}, {0.6117, 0.1529, 0.6901, 1}},       // 15
        {{0.8, 1, 0.5647, 1}, {0, 0.9019, 0.4627, 1}},               // 16
    }};
    return rows;
}

// Background 135 + i: its `tableColors` and `tableGrad` rows.
constexpr std::array<GradientRows, lastRadial - firstRadial + 1> radialTable = {{
    {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 1}, {6, 2}, {8, 2}, {8, 1}, {9, 1}, {9, 2},
}};

}  // namespace

bool isBackground(int n) { return n >= 1 && n <= backgroundCount; }
bool isPhoto(int n) { return n >= 1 && n <= cantImg; }
bool isRadial(int n) { return n >= firstRadial && n <= lastRadial; }
bool isLinear(int n) { return n >= firstLinear && n <= backgroundCount; }

std::optional<ColorRow> tableColors(int row) {
    // Row 7 is refused although the array has a slot for it; that slot keeps the later rows at
    // index row − 1, so row 8 is read from index 7.
    if (row < 1 || row > colorRowCount || row == unusedColorRow) return std::nullopt;
    return colorRows()[static_cast<std::size_t>(row - 1)];
}

std::optional<GradCentre> tableGrad(int row) {
    switch (row) {
        case 1: return GradCentre{0.5, 0.5};
        case 2: return GradCentre{0.5, 0.1};
        case 3: return GradCentre{0.5, 0.9};
        default: return std::nullopt;
    }
}

std::optional<GradientRows> radialRows(int n) {
    if (!isRadial(n)) return std::nullopt;
    // Background 140 gives index 5, the rows {6, 1}.
    return radialTable[static_cast<std::size_t>(n - firstRadial)];
}

std::optional<int> linearRow(int n) {
    if (!isLinear(n)) return std::nullopt;
    // Maps 146 to row 10 and 152 to row 16, the last colour row, so a further linear background
    // would need a further row.
    return n - 145 + 9;
}

std::string photoPath(int n) { return "assets/img" + std::to_string(n) + ".jpg"; }

std::optional<engine::Fill> backgroundFill(int n, std::optional<GradientRows> rows) {
    if (isPhoto(n)) return engine::Fill::image(photoPath(n));
    if (isRadial(n)) {
        const GradientRows own = *radialRows(n);
        GradientRows use = rows.value_or(own);
        // The pair is taken or dropped as a whole: for background 135, {3, 1} is used, but {7, 1}
        // falls back to {1, 2} even though centre row 1 exists. The unchecked dereferences below
        // rely on radialTable naming only rows that both tables hold.
        if (!tableColors(use.colorRow) || !tableGrad(use.centreRow)) use = own;
        const ColorRow colours = *tableColors(use.colorRow);
        const GradCentre centre = *tableGrad(use.centreRow);
        return engine::Fill::radial(
            engine::RadialGradient(colours.first, colours.second, centre.x, centre.y, 0.25, 0.75, 1));
    }
    if (const auto row = linearRow(n)) {
        const ColorRow colours = *tableColors(*row);
        return engine::Fill::linear(colours.first, colours.second);
    }
    return std::nullopt;
}

}  // namespace services
