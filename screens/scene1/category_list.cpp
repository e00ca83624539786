/*
 * Turns the catalogue entries into list rows and keeps each row's data and display objects
 * together in m_rows. The constructor lays out icons, texts and touch handling, but a row has no
 * background until the first recolor. Selecting a row sets the flags and then repaints through
 * recolor, using the colours remembered from the last call. Backgrounds are pictures baked once
 * per colour pair, so a repaint mostly swaps image objects instead of drawing.
 */
#include "screens/scene1/category_list.h"

#include "services/catalogue.h"

#include <cstdio>

namespace screens::scene1 {
namespace {

using namespace engine;

constexpr double iconSize = 40;
constexpr double titleLeft = 88;
constexpr double rowInset = 8;
const Color textColor{1, 1, 1, 1};
const Color dimmed{1, 1, 1, 0.62};
const Color badgeColor{1, 0.87, 0.1, 1};

// Two hex digits a channel, so opaque white gives "ffffffff". Colours that round to the same bytes
// get the same key and share one picture.
std::string colourKey(const Color& c) {
    char key[32];
    std::snprintf(key, sizeof key, "%02x%02x%02x%02x", toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
    return key;
}

const char* iconFor(int entryRow) {
    if (entryRow == services::rowSearch) return "assets/icon-font/search.png";
    if (entryRow == services::rowFavourites) return "assets/icon-font/star.png";
    return "assets/icon-font/description.png";
}

}  // namespace

CategoryList::CategoryList(services::Context& ctx, const std::shared_ptr<PressableList>& list,
                           const std::set<std::string>& newCategories, bool showBadges, PressHandler onRelease)
    : m_ctx(ctx), m_list(list), m_onRelease(std::move(onRelease)) {
    // Rows are added here and nowhere else in this class, so a pointer from find stays valid
    // afterwards. Adding rows later could move the vector's elements and break such pointers.
    m_rows.reserve(services::entryCount);
    for (int entryRow = services::rowSearch; entryRow <= services::entryCount; ++entryRow)
        addRow(entryRow, newCategories, showBadges);
}

void CategoryList::addRow(int entryRow, const std::set<std::string>& newCategories, bool showBadges) {
    const double w = m_list->view()->viewWidth();
    // entryRow counts from 1, the catalogue from 0.
    const std::string& text = services::categories().at(static_cast<std::size_t>(entryRow - 1));
    const services::EntryName name = services::entryName(text);

    HomeRow row;
    row.category = name.name;
    // The subtitle runs to a further "-", if any.
    row.subtitle = name.subtitle.substr(0, name.subtitle.find('-'));
    row.entryRow = entryRow;
    row.count = services::countForRow(entryRow);
    // Rows before firstCategoryRow get no badge, even when newCategories holds their name.
    row.isNew = showBadges && entryRow >= services::firstCategoryRow && newCategories.count(row.category) > 0;

    ListCell& cell = m_list->addCell("row " + row.category);
    row.group = cell.group;

    auto icon = row.group->add<Image>(iconFor(entryRow), iconSize, iconSize);
    icon->setPosition(style::Fonts::horizPadd + iconSize / 2, rowHeight / 2);
    icon->setAlpha(0.9);
    addTexts(row, *row.group, w);

    CellPress press;
    press.zoneName = "row touch";
    press.label = row.category;
    press.hint = row.subtitle;
    // The parts are joined by commas, and only after something: a subtitle "X" with 120 quotes on
    // a new row gives "X, 120 frasi, NUOVO!", and without the subtitle the hint starts at "120
    // frasi".
    if (row.count) press.hint += (press.hint.empty() ? "" : ", ") + std::to_string(*row.count) + " frasi";
    if (row.isNew) press.hint += (press.hint.empty() ? "" : ", ") + std::string("NUOVO!");
    // The index is the cell's place in the list. It finds the right HomeRow only because addRow
    // adds one cell and one row together, in the same order. The handler also holds `this`, so the
    // object must stay in place while the list can still report presses.
    press.onRelease = [this](std::size_t index, PressControl&) {
        if (m_onRelease) m_onRelease(m_rows[index]);
    };
    m_list->makePressable(cell, std::move(press));
    // The cast is unchecked and relies on the pressable zone being a Rect.
    row.touch = std::static_pointer_cast<Rect>(cell.zone);
    row.control = cell.control;

    m_rows.push_back(std::move(row));
}

// The title (with its subtitle under it, when there is one), the count and the badge.
void CategoryList::addTexts(HomeRow& row, Group& group, double w) {
    auto fonts = m_ctx.runtime.fontLibrary();
    row.title = group.add<Text>(fonts, TextOptions(row.category, "Lato-Regular.ttf", 26)
                                           .wrap(w - rowTextMargin)
                                           .colored(textColor));
    row.title->setName("row title");
    row.title->setAnchor(0, 0.5);
    row.title->setPosition(titleLeft, rowHeight / 2);
    if (!row.subtitle.empty()) {
        auto subtitle = group.add<Text>(fonts, TextOptions(row.subtitle, style::Fonts::regText, 18)
                                                   .wrap(w - rowTextMargin)
                                                   .colored(dimmed));
        subtitle->setAnchor(0, 0);
        subtitle->setPosition(titleLeft, rowHeight / 2 + 2);
        // With a subtitle the two texts meet at y = 42: the title now hangs by its bottom edge and
        // grows upwards when it wraps, while the subtitle grows downwards.
        row.title->setAnchor(0, 1);
        row.title->setPosition(titleLeft, rowHeight / 2 + 2);
    }
    if (row.count) {
        row.countText = group.add<Text>(
            fonts, TextOptions(std::to_string(*row.count), "Roboto-Italic.ttf", style::Fonts::fontSizeBody1 - 2).colored(dimmed));
        row.countText->setName("row count");
        row.countText->setAnchor(1, 0.5);
        row.countText->setPosition(w - style::Fonts::horizPadd, rowHeight / 2);
        // On a narrow screen the wrap width reaches past where a long count begins: a title whose
        // line would run into the count wraps short of it instead; the others keep their width.
        const double room = titleWrapWidth(w, row.countText->width());
        if (row.title->measuredWidth() > room) row.title->setWrapWidth(room);
    }
    if (row.isNew) {
        row.badge = group.add<Text>(fonts, TextOptions("NUOVO!", "Roboto-Italic.ttf", style::Fonts::fontSizeBody1).colored(badgeColor));
        row.badge->setAnchor(1, 0);
        row.badge->setPosition(w - 10, 2);
    }
}

// The list's width is in both limits, so the count decides as soon as horizPadd + countWidth
// passes 118 − 88 − 12 = 18. In a list 360 wide the plain limit is 242, and a count 60 wide lowers
// it to 200 less horizPadd.
double titleWrapWidth(double listWidth, double countWidth) {
    const double countLeft = listWidth - style::Fonts::horizPadd - countWidth;
    return std::min(listWidth - rowTextMargin, countLeft - titleCountGap - titleLeft);
}

// The first row with exactly this display name, or null when there is none.
HomeRow* CategoryList::find(const std::string& category) {
    for (auto& row : m_rows)
        if (row.category == category) return &row;
    return nullptr;
}

// Rows are compared by address, so `selected` must be an element of m_rows, as find or the press
// handler gives it. An equal copy would match nothing and leave every row unselected.
void CategoryList::select(const HomeRow& selected) {
    for (auto& row : m_rows) {
        row.seleccionado = &row == &selected;
        if (row.touch) row.touch->access().selected = row.seleccionado;
    }
    // Before the first recolor there are no colours to paint with; the flag set above is enough,
    // and that first call gives the row its accent.
    if (m_colored) recolor(m_colors);
}

void CategoryList::recolor(const RowColors& colors) {
    m_colors = colors;
    m_colored = true;
    for (auto& row : m_rows) {
        const Color top = row.seleccionado ? colors.accent : colors.light;
        // Rows already showing the right pair are left alone, so moving the selection under
        // unchanged colours replaces the pictures of the old and new rows at most.
        if (row.background && row.top == top && row.bottom == colors.dark) continue;
        const double w = m_list->view()->viewWidth();
        auto picture = std::make_shared<Image>(artworkFor(top, colors.dark), w, rowHeight);
        picture->setAnchor(0, 0);
        if (row.background) row.background->removeSelf();
        // Index 0 is the back of the group. The picture is opaque and would cover the icon and
        // texts if it were added on top.
        row.group->insert(0, picture);
        row.background = picture;
        row.top = top;
        row.bottom = colors.dark;
    }
}

// A row's gradient, its faint inset panel and its separator never change apart from the theme's
// colours, so they are drawn once into one opaque picture per pair of colours. Scrolling then
// copies one picture a row instead of blending three translucent layers over the whole list.
std::string CategoryList::artworkFor(const Color& top, const Color& bottom) {
    const std::string key = colourKey(top) + colourKey(bottom);
    if (auto it = m_artwork.find(key); it != m_artwork.end()) return it->second;

    const double w = m_list->view()->viewWidth();
    auto art = std::make_shared<Group>();
    auto gradient = art->add<Rect>(w, rowHeight);
    gradient->setAnchor(0, 0);
    gradient->setFill(Fill::linear(top, bottom));
    // The panel is 68 high and starts at 6, which leaves 6 of gradient above and below it.
    auto panel = art->add<RoundedRect>(w - 2 * rowInset, rowHeight - 12, 10);
    panel->setAnchor(0, 0);
    panel->setPosition(rowInset, 6);
    panel->setFillColor({1, 1, 1, 0.05});
    panel->setStroke(1, {1, 1, 1, 0.06});
    auto separator = art->add<Rect>(w, 1);
    separator->setAnchor(0, 1);
    separator->setPosition(0, rowHeight);
    separator->setFillColor({0, 0, 0, 0.35});

    // The name goes to the runtime, outside this list, so it carries the width as well as the
    // colours. The m_artwork key leaves the width out and so takes it as fixed for this object's
    // life.
    const std::string name = "home-row:" + key + ":" + std::to_string(static_cast<int>(w));
    m_ctx.runtime.bakeImage(name, *art, bottom, BakeAlpha::Opaque);
    m_artwork[key] = name;
    return name;
}

void CategoryList::setPressable(bool pressable) { m_list->setPressable(pressable); }

}  // namespace screens::scene1
