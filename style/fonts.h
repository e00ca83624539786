#pragma once
// The fonts module `f`: interface fonts, text sizes and layout sizes shared by every screen.
// Font names are the names the screens use; the font registry resolves each to its shipped file.

namespace style {

struct Fonts {
    static constexpr const char* regText = "Roboto-Regular.ttf";
    static constexpr const char* medText = "Roboto-Medium.ttf";
    static constexpr double fontSizeTitle = 32;
    static constexpr double fontSize18 = 28;
    static constexpr double fontSizeBody1 = 22;
    static constexpr double fontSizeIconAppBar = 38;
    static constexpr double toolBarHeight = 85;
    static constexpr double horizPadd = 24;
    static constexpr double titlePadd = 114;
};

}  // namespace style
