/*
 * Lays out a page indicator and a centred row of round buttons below the search results, inside
 * the list's scrolling content. The constructor places everything from top to bottom, derives the
 * total height for the caller to add to its scroll height, and colours the discs last. Presses are
 * passed to the owner's callback, which decides what each button does, and the destructor takes
 * the whole group off the list again.
 */
#include "screens/search/page_controls.h"

#include "engine/text.h"

#include <vector>

namespace screens::search {
namespace {

using namespace engine;

constexpr double indicatorTop = 26;
constexpr double indicatorGap = 18;
constexpr double buttonsBottom = 36;
constexpr double arrowSize = 44;

}  // namespace

std::string pageIndicator(int page, int pages) { return std::to_string(page) + " di " + std::to_string(pages); }

// The list is kept weakly, so the controls do not prolong its life; `top` is measured within the
// list's content.
PageControls::PageControls(Runtime& runtime, const std::shared_ptr<widgets::ScrollView>& list, double top, int page,
                           int pages, const style::ColorPair& buttons, std::function<void(PageButton)> onPress)
    : m_rt(runtime), m_list(list), m_onPress(std::move(onPress)) {
    const double w = list->viewWidth();
    m_group = list->content().add<Group>();
    m_group->setName("page controls");
    m_group->setPosition(0, top);

    auto indicator = m_group->add<Text>(runtime.fontLibrary(),
                                        TextOptions(pageIndicator(page, pages), "Roboto-Italic.ttf", 22)
                                            .aligned(TextAlign::Center)
                                            .colored({1, 1, 1, 1}));
    indicator->setName("page indicator");
    indicator->setAnchor(0.5, 0);
    indicator->setPosition(w / 2, indicatorTop);

    struct Entry {
        PageButton which;
        std::string label, name;
    };
    std::vector<Entry> entries{{PageButton::Prev, "", "prev"}};
    // The "1" button appears from page 3 on, because on page 2 the previous button already leads
    // to page 1.
    if (page >= 3) entries.push_back({PageButton::First, "1", "first"});
    entries.push_back({PageButton::Current, std::to_string(page), "current page"});
    entries.push_back({PageButton::Next, "", "next"});

    // With an indicator 26 high, the button centres lie at 26 + 26 + 18 + 32 = 102, and the total
    // height below becomes 102 + 32 + 36 = 170.
    const double y = indicatorTop + indicator->height() + indicatorGap + pageButtonSize / 2;
    // Centres the row for any number of buttons. At a width of 640, three buttons start at 320 -
    // 88 = 232 and sit at 232, 320 and 408; four start at 320 - 132 = 188.
    const double first = w / 2 - pageButtonPitch * (static_cast<double>(entries.size()) - 1) / 2;
    for (std::size_t i = 0; i < entries.size(); ++i)
        addButton(entries[i].which, first + pageButtonPitch * static_cast<double>(i), y, entries[i].label, entries[i].name);
    m_height = y + pageButtonSize / 2 + buttonsBottom;
    // Must follow the addButton calls, since it fills only the discs collected so far.
    recolor(buttons);
}

// The list's content also holds the group, so releasing the members alone would leave the controls
// on screen.
PageControls::~PageControls() { m_group->removeSelf(); }

// Stacks the disc, then the number if there is one, then the icon button with its touch zone. The
// arrows have an image and an empty label; the numbered buttons have a label and no image.
void PageControls::addButton(PageButton which, double x, double y, const std::string& label, const std::string& name) {
    auto disc = m_group->add<Circle>(pageButtonSize / 2);
    disc->setName(name + " disc");
    disc->setPosition(x, y);
    // The page shown wears a ring, so that it reads as where the user is rather than a button.
    if (which == PageButton::Current)
        disc->setStroke(3, {1, 1, 1, 0.9});
    else
        disc->setStroke(1, {1, 1, 1, 0.25});
    m_discs.push_back(disc);
    if (!label.empty()) {
        auto text = m_group->add<Text>(m_rt.fontLibrary(), TextOptions(label, "Roboto-Regular.ttf", 26).colored({1, 1, 1, 1}));
        text->setPosition(x, y);
    }

    IconButtonOptions o;
    o.at = {x, y};
    if (which == PageButton::Prev) o.image = "assets/icon-font/navigate_before-big.png";
    if (which == PageButton::Next) o.image = "assets/icon-font/navigate_next-big.png";
    o.iconName = name + " icon";
    o.iconWidth = o.iconHeight = arrowSize;
    o.zoneName = name;
    o.zoneWidth = o.zoneHeight = pageButtonSize;
    o.zoneRadius = pageButtonSize / 2;
    // The arrows show no text, so the spoken label names them by role; the current page is
    // announced by number, for example "Pagina 4".
    o.label = which == PageButton::Prev    ? std::string("Pagina precedente")
              : which == PageButton::Next  ? std::string("Pagina successiva")
              : which == PageButton::First ? std::string("Prima pagina")
                                           : "Pagina " + label;
    o.handOffDistance = widgets::ScrollView::kHandOffDistance;
    // Without a living list there is nothing to hand a vertical drag to, and the button simply
    // gets no hand-off.
    if (auto list = m_list.lock()) o.handOff = list->handOff();
    // A press runs a search that rebuilds these controls: the action must not live in them.
    o.action = [onPress = m_onPress, which] {
        if (onPress) onPress(which);
    };
    m_buttons.push_back(IconButton::create(m_rt, *m_group, std::move(o)));
    // The current page's button still reports its press; it is only marked as selected, and
    // ignoring the press is left to the owner.
    if (which == PageButton::Current)
        if (auto zone = m_buttons.back()->pressed()) zone->access().selected = true;
}

// Replaces the disc fills alone, so a theme change needs no rebuild and keeps rings, texts and
// touch zones.
void PageControls::recolor(const style::ColorPair& buttons) {
    for (auto& disc : m_discs) disc->setFill(Fill::linear(buttons.first, buttons.second));
}

}  // namespace screens::search
