/*
 * Builds a full-screen list of category rows with check boxes and fades it in and out through a
 * Popup. All display objects are made once in create(), and refresh() later only switches which
 * box image of a row is visible. A released row reports its index to the caller and changes
 * nothing here, so the caller updates its rows and passes them to refresh(). Rows, list cells and
 * box pairs are matched purely by position and must keep the same order.
 */
#include "screens/overlayReminder/category_chooser.h"

#include "engine/shapes.h"
#include "engine/text.h"
#include "screens/overlayReminder/reminder_layout.h"

namespace screens::overlayReminder {
namespace {

constexpr double boxSize = 40;
constexpr double closeIconSize = 40;
constexpr double closeTouchSize = 72;
constexpr double rowTextSize = 28;
const engine::Color panelColour = style::Colors::colorP500;
const engine::Color ink{1, 1, 1, 1};
const engine::Color divider{1, 1, 1, 0.12};

engine::TweenProps alphaOf(double alpha) {
    engine::TweenProps p;
    p.alpha = alpha;
    return p;
}

}  // namespace

std::shared_ptr<CategoryChooser> CategoryChooser::create(services::Context& ctx, engine::Group& layer,
                                                         const CategoryRows& rows, Tapped onTapped,
                                                         std::function<void()> onClosed,
                                                         std::function<void(bool covering)> onCovering) {
    engine::Runtime& rt = ctx.runtime;
    const engine::ContentArea& area = rt.content();
    std::shared_ptr<CategoryChooser> chooser(new CategoryChooser(ctx));
    const engine::Box screen = area.visibleBox();
    const double statusHeight = ctx.myModules.includeStatusBar ? area.statusBarHeight : 0;
    const double headerBottom = screen.top + statusHeight + style::Fonts::toolBarHeight;
    const double headerY = screen.top + statusHeight + style::Fonts::toolBarHeight / 2;

    chooser->m_group = layer.add<engine::Group>();
    engine::Group& g = *chooser->m_group;
    g.setName("category chooser");
    // Hidden until the popup opens it, the same state that AfterClose::Hide returns it to.
    g.setVisible(false);
    auto panel = g.add<engine::Rect>(screen.width(), screen.height());
    panel->setName("category chooser panel");
    panel->setPosition(screen.center().x, screen.center().y);
    panel->setFillColor(panelColour);
    // Claims touches on the bare panel, so the screen underneath does not react to them.
    panel->setTouchListener([](engine::TouchEvent&) { return true; });

    auto title = g.add<engine::Text>(rt.fontLibrary(),
                                     engine::TextOptions("Categorie:", style::Fonts::medText, style::Fonts::fontSizeTitle)
                                         .colored(ink));
    title->setName("category chooser title");
    title->setAnchor(0, 0.5);
    title->setPosition(screen.left + 1.5 * style::Fonts::horizPadd, headerY);

    // The chooser owns the close button, so an action holding the chooser strongly would keep both
    // alive for good.
    std::weak_ptr<CategoryChooser> weak = chooser;
    IconButtonOptions close;
    close.at = {screen.right - style::Fonts::horizPadd - closeIconSize / 2, headerY};
    close.image = "assets/icon-font/close.png";
    close.iconName = "category chooser close icon";
    close.iconWidth = close.iconHeight = closeIconSize;
    close.zoneName = "closeCategories";
    close.zoneWidth = close.zoneHeight = closeTouchSize;
    close.label = "Chiudi";
    close.action = [weak] {
        if (auto self = weak.lock()) self->close();
    };
    chooser->m_close = IconButton::create(rt, g, std::move(close));

    PressableListOptions lo;
    lo.name = "category chooser list";
    lo.view.left = screen.left;
    lo.view.top = headerBottom;
    lo.view.width = screen.width();
    // The list takes what remains below the header, down to the bottom of the visible screen; the
    // safe-area inset is added to its scroll height in updateHeight() instead.
    lo.view.height = screen.bottom - headerBottom;
    lo.cellHeight = chooserRowHeight;
    ScrollThumb::Options thumb;
    thumb.right = screen.right;
    thumb.tintOpacity = chooserThumbOpacity;
    lo.thumb = thumb;
    chooser->m_list = PressableList::create(rt, g, std::move(lo));

    const double width = screen.width();
    for (const CategoryRow& row : rows) {
        ListCell& cell = chooser->m_list->addCell("category row " + std::to_string(row.myIndex));
        engine::Group& c = *cell.group;
        const double mid = chooserRowHeight / 2;
        // Both images of a row share one position, and refresh() shows exactly one of them. The
        // lambda captures by reference, which is fine because it is called only within this loop
        // pass.
        auto boxFor = [&](bool ticked) {
            auto box = c.add<engine::Image>(
                ticked ? "assets/icon-font/check_box.png" : "assets/icon-font/check_box_outline_blank.png", boxSize,
                boxSize);
            box->setName(std::string(ticked ? "category tick " : "category box ") + std::to_string(row.myIndex));
            box->setPosition(style::Fonts::horizPadd + boxSize / 2, mid);
            return box;
        };
        // The pair holds the ticked box first and the empty one second. C++ does not fix which of
        // the two calls runs first, so nothing may depend on their order within the cell.
        chooser->m_boxes.emplace_back(boxFor(true), boxFor(false));
        // Long names take a second line on narrow phones rather than run off the edge.
        const double textLeft = style::Fonts::horizPadd + boxSize + 30;
        // The wrap width is what is left after the box, the gap and the padding on both sides:
        // width - 2 × horizPadd - 70. With the vertical anchor at 0.5, a name on two lines stays
        // centred on the row.
        auto text = c.add<engine::Text>(rt.fontLibrary(), engine::TextOptions(row.myCategory, style::Fonts::regText,
                                                                              rowTextSize)
                                                              .wrap(width - textLeft - style::Fonts::horizPadd)
                                                              .aligned(engine::TextAlign::Left)
                                                              .colored(ink));
        text->setAnchor(0, 0.5);
        text->setPosition(textLeft, mid);
        auto line = c.add<engine::Rect>(width - 2 * style::Fonts::horizPadd, 1);
        line->setAnchor(0, 0);
        // Anchored at its top left corner, the one-unit line fills the last unit of the row's
        // height and stays inside its own cell.
        line->setPosition(style::Fonts::horizPadd, chooserRowHeight - 1);
        line->setFillColor(divider);

        CellPress press;
        press.zoneName = "category " + std::to_string(row.myIndex);
        press.releaseDistance = chooserRowHeight;
        press.role = engine::AccessRole::ListItem;
        press.label = row.myCategory;
        // Each row keeps its own copy of onTapped and no reference to the chooser, so this handler
        // adds no ownership cycle. The index counts from 0, unlike myIndex.
        press.onRelease = [onTapped](std::size_t index, engine::PressControl&) {
            if (onTapped) onTapped(index);
        };
        chooser->m_list->makePressable(cell, std::move(press));
    }
    // Comes after the loop because refresh() writes to the press zones made by makePressable(),
    // and the height depends on every cell being in place.
    chooser->refresh(rows);
    chooser->updateHeight();

    PopupOptions po;
    po.afterClose = AfterClose::Hide;
    po.openFrom = alphaOf(0);
    po.openMotion = {alphaOf(1), chooserFadeMs, engine::Easing::Linear};
    po.closeMotion = {alphaOf(0), chooserFadeMs, engine::Easing::Linear};
    po.onClosed = std::move(onClosed);
    // onCovering may be empty, which is its default, so both handlers test it. Reporting true only
    // after the fade-in keeps the screen below drawn while the panel is still translucent;
    // reporting false as closing starts brings it back before the panel fades.
    po.onOpened = [onCovering] {
        if (onCovering) onCovering(true);
    };
    po.onClosing = [onCovering] {
        if (onCovering) onCovering(false);
    };
    chooser->m_popup = Popup::create(rt, ctx.myModules, chooser->m_group, std::move(po));
    return chooser;
}

// Scrolls back to the top before the popup starts, so the position from the last visit is not seen
// during the fade.
void CategoryChooser::open() {
    m_list->view()->setContentOffset(0);
    m_popup->open();
}

// Stops at the shorter of the two sequences, so surplus rows are ignored and surplus boxes keep
// their state. Only the value 1 counts as selected.
void CategoryChooser::refresh(const CategoryRows& rows) {
    for (std::size_t i = 0; i < m_boxes.size() && i < rows.size(); ++i) {
        const bool ticked = rows[i].isSelected == 1;
        m_boxes[i].first->setVisible(ticked);
        m_boxes[i].second->setVisible(!ticked);
        // A cell without a press zone has no toggle state to update and is skipped.
        if (const auto& zone = m_list->cells()[i].zone)
            zone->access().toggle = ticked ? engine::AccessToggle::On : engine::AccessToggle::Off;
    }
}

// The list measures its cells first, then the bottom inset is added: a content height of 3000 with
// an inset of 34 gives 3034. The thumb must get the same figure as the view, because its track is
// computed from the content height; with 3000 it would treat the last 34 units of scrolling as out
// of range.
void CategoryChooser::updateHeight() {
    m_list->updateHeight();
    const double height = m_list->contentHeight() + m_ctx.runtime.content().safeArea.bottom;
    m_list->view()->setScrollHeight(height);
    if (auto thumb = m_list->thumb()) thumb->setContentHeight(height);
}

}  // namespace screens::overlayReminder
