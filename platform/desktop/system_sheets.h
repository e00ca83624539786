#pragma once
// The phone's own sheets that the simulator stands in for: the share sheet, the store's rating
// page, the system's review prompt, another app's store page and the in-app browser. Like the
// alert queue it draws nothing: the window (or a script) reads `shown()` and answers with
// `choose`. One sheet is shown at a time; later ones wait in order.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/share.h"
#include "platform/store.h"

namespace platform::desktop {

enum class SheetKind {
    Share,         // the share sheet
    RatingPage,    // the store's page for rating this app (Google, Amazon)
    ReviewPrompt,  // the system's in-app review (Apple)
    StorePage,     // another app's page in the store, with "Installa"
    Browser,       // a web address in the in-app browser
};
// "share", "rating", "review", "store", "browser": also the prefix of the sheet's control names.
std::string_view sheetKindName(SheetKind kind);

using SheetId = std::uint64_t;

struct SheetView {
    SheetId id = 0;
    SheetKind kind = SheetKind::Share;
    ShareRequest share;        // Share
    StoreProduct product;      // RatingPage, StorePage
    std::string address;       // Browser; a store page given by its address
    std::vector<std::string> choices;  // the buttons, the cancelling one last
    int stars = 0;             // RatingPage, ReviewPrompt: the stars touched so far, 0 to 5
};

// What the user did: the label of the button, with the stars given on the star pages.
struct SheetChoice {
    std::string label;
    int stars = 0;
};
using SheetAnswer = std::function<void(const SheetChoice&)>;

inline constexpr int maxStars = 5;

// The buttons each kind of sheet offers, the cancelling one last.
std::vector<std::string> sheetChoices(SheetKind kind);
// Whether `label` on a sheet of this kind needs a star first ("Invia").
bool needsStars(SheetKind kind, std::string_view label);

class SystemSheets {
public:
    SheetId show(SheetView view, SheetAnswer onAnswer);

    const SheetView* shown() const;
    std::size_t waiting() const { return m_entries.empty() ? 0 : m_entries.size() - 1; }
    // Touches star `stars` (1 to 5) of a star page. False without one, or out of range.
    bool setStars(int stars);
    // Presses a button of the shown sheet by its label. False, and nothing happens, when no
    // sheet is up, it has no such button, or the button needs a star that was not given.
    bool choose(std::string_view label);
    // Closes the shown sheet as its cancelling button does (the back key, a touch beside it).
    bool dismiss();
    // Changes whenever the shown sheet or its stars change, so that a drawer knows to redraw.
    std::uint64_t revision() const { return m_revision; }

private:
    struct Entry {
        SheetView view;
        SheetAnswer onAnswer;
    };

    std::deque<Entry> m_entries;  // front is the shown one
    SheetId m_nextId = 1;
    std::uint64_t m_revision = 0;
};

}  // namespace platform::desktop
