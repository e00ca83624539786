#pragma once
// Where the screen's pieces go, in content units, apart from the display objects so that the
// arithmetic can be checked on its own.
//
// Main content, from the top of the scroll area (0) down, on a visible width W:
//   intro      centred, wrapped at 0.8 W, its top at `introTop`
//   switch     the row of "Blocca le notifiche": label at the left margin, switch at the right
//   categories "Categorie:" and its edit icon; the summary below, wrapped at W − 2 margins
//   time       "Tempo di notifica:" and its edit icon; the time line below
//   frequency  "Frequenza di notifica" and its edit icon; the frequency line below
//   note       "Notifiche aggiornate", centred above the button
//   save       "SALVA", centred
// The scroll height is the bottom of "SALVA" plus 60.

#include <functional>

namespace screens::overlayReminder {

inline constexpr double margin = 48;        // labels from the left, icons and switch from the right
inline constexpr double introTop = 30;
inline constexpr double introWidthShare = 0.8;
inline constexpr double introToSwitch = 60;  // from the intro's bottom to the switch row's centre
inline constexpr double switchToCategories = 100;
inline constexpr double labelToLine = 48;    // from a label's centre to the top of what it heads
inline constexpr double categoriesToTime = 160;
inline constexpr double timeToFrequency = 130;
inline constexpr double frequencyToNote = 120;
inline constexpr double noteToSave = 90;
inline constexpr double saveHeight = 84;
inline constexpr double saveMaxWidth = 360;
inline constexpr double saveWidthShare = 0.6;
inline constexpr double belowSave = 60;

inline constexpr double labelSize = 30;    // block labels
inline constexpr double lineSize = 26;     // the summary, the time and frequency lines
inline constexpr double introSize = 26;
inline constexpr double minSummarySize = 10;
inline constexpr double summaryShrinkStep = 2;

inline constexpr double editIconSize = 38;
inline constexpr double editTouchSize = 68;

struct MainLayout {
    double width = 0;  // the visible width
    double introHeight = 0;
    double switchY = 0, categoriesY = 0, summaryTop = 0, timeY = 0, timeLineTop = 0;
    double frequencyY = 0, frequencyLineTop = 0, noteY = 0, saveY = 0, saveWidth = 0;

    double introWrap() const { return introWidthShare * width; }
    double lineWrap() const { return width - 2 * margin; }
    double iconX() const { return width - margin - editIconSize / 2; }  // from the visible left edge
    double saveBottom() const { return saveY + saveHeight / 2; }
    double scrollHeight() const { return saveBottom() + belowSave; }
};

// The blocks for a visible width and the measured height of the intro text.
MainLayout layoutMain(double width, double introHeight);

// The summary's size: from `startSize` down in steps of 2 until the text's bottom at that size
// (`bottomAt`) lies above `limit`, never below `minSummarySize`.
double fitSummarySize(double startSize, double limit, const std::function<double(double size)>& bottomAt);

// The popups, centred on the visible screen.
inline constexpr double popupSideGap = 40;
inline constexpr double pickerMaxWidth = 480;
inline constexpr double pickerRowHeight = 60;
inline constexpr int pickerVisibleRows = 5;
inline constexpr double pickerHeaderHeight = 76;
inline constexpr double pickerPadding = 24;
inline constexpr double frequencyMaxWidth = 500;
inline constexpr double frequencyRowHeight = 66;
inline constexpr double frequencyPadding = 12;
inline constexpr double chooserRowHeight = 84;

struct PopupBox {
    double width = 0, height = 0;
};
PopupBox timePickerBox(double visibleWidth);
PopupBox frequencyBox(double visibleWidth, int rows);

}  // namespace screens::overlayReminder
