/*
 * Shows a white panel with a grid of backgrounds to choose from, built once and then opened and
 * closed through a popup. A tap on an item moves the check mark and hands the number to the
 * callback given at creation. Scroll events bring up two page arrows and let them fade, and a tap
 * on an arrow glides the list by a page. These paths share the last known scroll offset and the
 * arrows' tween handles.
 */
#include "screens/showquote/background_picker.h"

#include "services/thumb_sheets.h"

#include "engine/shapes.h"
#include "engine/text.h"

#include <algorithm>

namespace screens::showquote {
namespace {
const engine::Color ink = engine::Color::grey(0.13);
constexpr double closeSize = 38;
constexpr double checkSize = 64;
}  // namespace

std::shared_ptr<BackgroundPicker> BackgroundPicker::create(services::Context& ctx, engine::Group& layer,
                                                           double statusBar, double titleX, Choose choose) {
    // Building waits until a shared pointer owns the object, because build calls weak_from_this,
    // which would yield an empty pointer inside the constructor.
    std::shared_ptr<BackgroundPicker> p(new BackgroundPicker(ctx));
    p->m_choose = std::move(choose);
    p->build(layer, statusBar, titleX);
    return p;
}

void BackgroundPicker::build(engine::Group& layer, double statusBar, double titleX) {
    using namespace engine;
    Runtime& rt = m_ctx.runtime;
    const ContentArea& area = rt.content();
    const Box screen = area.visibleBox();
    m_panel = layer.add<Group>();
    m_panel->setName("picker");

    auto sheet = m_panel->add<Rect>(screen.width(), screen.height());
    sheet->setName("picker sheet");
    sheet->setPosition(screen.center().x, screen.center().y);
    sheet->setFillColor({1, 1, 1, 1});
    // Nothing under the panel reacts while it shows.
    sheet->setTouchListener([](TouchEvent&) { return true; });
    sheet->setTapListener([](TapEvent&) { return true; });

    const double listTop = screen.top + statusBar + style::Fonts::toolBarHeight;
    if (statusBar > 0) {
        auto band = m_panel->add<Rect>(screen.width(), statusBar);
        band->setFillColor(style::Colors::colorP700);
        band->setPosition(screen.center().x, screen.top + statusBar / 2);
    }
    const double headerY = screen.top + statusBar + style::Fonts::toolBarHeight / 2;
    auto title = m_panel->add<Text>(rt.fontLibrary(),
                                    TextOptions(pickerTitle, style::Fonts::medText, style::Fonts::fontSizeTitle).colored(ink));
    title->setName("picker title");
    title->setAnchor(0, 0.5);
    title->setPosition(titleX, headerY);
    auto rule = m_panel->add<Rect>(screen.width(), 1);
    rule->setFillColor({0, 0, 0, 0.12});
    rule->setPosition(screen.center().x, listTop - 0.5);

    // The sheet fills the visible box, but the list keeps within the side insets: a box 700 wide
    // with insets of 30 and 20 leaves it 650.
    const double safeLeft = screen.left + area.safeArea.left;
    const double safeWidth = screen.width() - area.safeArea.left - area.safeArea.right;
    m_grid = pickerGrid(safeWidth);
    PressableListOptions lo;
    lo.name = "picker list";
    lo.view.left = safeLeft;
    lo.view.top = listTop;
    lo.view.width = safeWidth;
    lo.view.height = std::max(0.0, screen.bottom - listTop);
    lo.columns = m_grid.columns;
    lo.cellHeight = thumbDim + pickerRowGap;
    lo.topPadding = pickerRowGap;
    // Each row already counts one gap in its height, so one gap is taken off the padding below the
    // last row.
    lo.bottomPadding = area.safeArea.bottom + pickerBottomExtra - pickerRowGap;
    ScrollThumb::Options thumb;
    thumb.right = screen.right - 5;
    // Dark on the white sheet (white at 0.3 there could not be seen): 3:1 and more against it.
    thumb.tint = pickerThumbTint;
    thumb.tintOpacity = pickerThumbOpacity;
    lo.thumb = thumb;
    m_list = PressableList::create(rt, *m_panel, std::move(lo));
    if (m_list->thumb()) m_list->thumb()->image()->setName("pickerThumb");
    buildItems();
    m_list->updateHeight();
    // The callbacks are kept by objects the picker itself holds. A strong pointer in them would
    // form a cycle and the picker would never be freed.
    std::weak_ptr<BackgroundPicker> weak = weak_from_this();
    m_list->view()->addListener([weak](const widgets::ScrollEvent& e) {
        if (auto self = weak.lock()) self->onScroll(e);
    });

    // Both arrows use one image, turned by 90 or 270 degrees. They start transparent and hidden
    // until showArrows brings them up.
    const auto arrow = [&](const char* name, double rotation, double y, bool up) {
        IconButtonOptions o;
        o.image = "assets/icon-font/firstItem.png";
        o.iconName = name;
        o.iconWidth = o.iconHeight = pageArrowSize;
        o.iconOpacity = pageArrowOpacity;
        o.at = {screen.center().x, y};
        o.releaseDistance = pageArrowSize;
        o.label = up ? "Pagina precedente" : "Pagina successiva";
        o.action = [weak, up] {
            if (auto self = weak.lock()) self->page(up);
        };
        auto button = IconButton::create(rt, *m_panel, std::move(o));
        auto icon = button->icon();
        icon->setRotation(rotation);
        // The arrow is white; a dark tint lets it show on the white sheet and on every photo.
        icon->setTint(Color::grey(0.15));
        icon->setAlpha(0);
        icon->setVisible(false);
        return button;
    };
    m_up = arrow("pickerUp", 90, listTop + pageArrowSize / 2 + 6, true);
    m_down = arrow("pickerDown", 270, screen.bottom - area.safeArea.bottom - pageArrowSize / 2 - 6, false);

    IconButtonOptions c;
    c.image = "assets/icon-font/closeImgSelect.png";
    c.iconName = "pickerClose";
    c.iconWidth = c.iconHeight = closeSize;
    c.at = {screen.right - (style::Fonts::horizPadd + closeSize / 2), headerY};
    c.releaseDistance = closeSize;
    c.label = "Chiudi";
    c.actionDelayMs = pickerCloseDelayMs;
    c.action = [weak] {
        if (auto self = weak.lock()) self->close();
    };
    auto close = IconButton::create(rt, *m_panel, std::move(c));
    // A white cross on the white sheet: drawn dark.
    close->icon()->setTint(Color::grey(0.25));

    PopupOptions po;
    po.slot = PopupSlot::ClearPopup3;
    po.afterClose = AfterClose::Hide;
    po.modal = true;
    // The end of covering is reported here, once the popup has closed, and not in close; open
    // reports its start.
    po.onClosed = [weak] {
        if (auto self = weak.lock(); self && self->onCover) self->onCover(false);
    };
    m_popup = Popup::create(rt, m_ctx.myModules, m_panel, std::move(po));
    m_panel->setVisible(false);
}

void BackgroundPicker::buildItems() {
    using namespace engine;
    const services::ThumbSheets sheets = services::loadThumbSheets(m_ctx.os.files);
    for (const auto& problem : sheets.problems()) m_ctx.log("picker: " + problem);
    std::weak_ptr<BackgroundPicker> weak = weak_from_this();
    for (int n = 1; n <= services::backgroundCount; ++n) {
        ListCell& cell = m_list->addCell("pickerCell " + std::to_string(n));
        const int index = n - 1;
        std::shared_ptr<DisplayObject> item;
        // The first source that has the number wins: a sheet frame, then the photo's own file,
        // then a square with the background's fill. A photo missing from the sheets is thus still
        // loaded by itself.
        if (const auto frame = sheets.frameOf(n)) {
            item = cell.group->add<SheetFrame>(frame->sheet, frame->frame, thumbDim, thumbDim);
        } else if (services::isPhoto(n)) {
            item = cell.group->add<Image>(services::photoPath(n), thumbDim, thumbDim);
        } else {
            auto square = cell.group->add<Rect>(thumbDim, thumbDim);
            square->setFill(*services::backgroundFill(n));
            item = square;
        }
        item->setName("pickerItem " + std::to_string(n));
        // Grid positions are relative to the list's content, but the item is a child of the cell's
        // group, so the group's position is taken off: a grid x of 250 in a group at 100 gives
        // 150.
        item->setPosition(m_grid.x(index) - cell.group->x(), m_grid.y(index) - cell.group->y());

        CellPress press;
        press.target = item;
        press.drift = DriftTest::Off;
        press.role = AccessRole::ListItem;
        // Fills are counted from 1 again after the photos: if cantImg were 40, number 43 would be
        // read as 3.
        press.label = services::isPhoto(n) ? "Foto " + std::to_string(n)
                                           : "Sfumatura " + std::to_string(n - services::cantImg);
        press.onRelease = [weak, n](std::size_t, PressControl&) {
            auto self = weak.lock();
            // A tap on the background already in force is dropped, so the callback hears only of
            // changes. When it runs, m_checkOn already holds the new number.
            if (!self || n == self->m_checkOn) return;
            self->mark(n);
            if (self->m_choose) self->m_choose(n, services::radialRows(n));
        };
        m_list->makePressable(cell, std::move(press));
    }
    // One check serves the whole grid. It sits in the list's content and not in a cell, so plain
    // grid positions move it.
    m_check = m_list->view()->content().add<Image>("assets/check.png", checkSize, checkSize);
    m_check->setName("pickerCheck");
    m_check->access().hidden = true;  // the item in force says it is selected
}

// Moves the selection without calling the choice callback. A number that is no background changes
// nothing.
void BackgroundPicker::mark(int n) {
    if (!services::isBackground(n)) return;
    // Visits the old number and the new one, so it must run while m_checkOn still holds the old:
    // that item is cleared, then n is set. The test skips an old value that is no background.
    // Cells were added in number order, so number n is at n - 1.
    for (const int item : {m_checkOn, n})
        if (services::isBackground(item))
            if (const auto& zone = m_list->cells()[static_cast<std::size_t>(item - 1)].zone) zone->access().selected = item == n;
    m_checkOn = n;
    m_check->setPosition(m_grid.x(n - 1), m_grid.y(n - 1));
    m_check->toFront();
}

void BackgroundPicker::open() {
    m_popup->open();
    if (onCover) onCover(true);
    if (m_list->thumb()) m_list->thumb()->flash();
}

void BackgroundPicker::close() { m_popup->close(); }

// The fade-in runs on while a fade-out waits its second; a new fade-in stops a pending fade-out,
// so that an arrow shown again is not hidden by the end of an older one.
void BackgroundPicker::showArrows() {
    auto& tweens = m_ctx.runtime.tweens();
    // Picks the tween handles of each arrow: 0 for up, 1 for down.
    int i = 0;
    for (const auto& b : {m_up, m_down}) {
        auto icon = b->icon();
        tweens.cancel(m_arrowsIn[i]);
        tweens.cancel(m_arrowsOut[i]);
        // Needed because a completed fade-out leaves the icon hidden, and raising its opacity
        // alone would not show it.
        icon->setVisible(true);
        m_arrowsIn[i] = tweens.to(icon, engine::TweenSpec().alpha(pageArrowOpacity).delay(100).time(400));
        ++i;
    }
}

// Each arrow waits one second, fades for another and is then hidden. Cancelling the earlier
// fade-out first makes a new end of scrolling restart the wait.
void BackgroundPicker::fadeArrowsOut() {
    auto& tweens = m_ctx.runtime.tweens();
    int i = 0;
    for (const auto& b : {m_up, m_down}) {
        tweens.cancel(m_arrowsOut[i]);
        m_arrowsOut[i] = tweens.to(b->icon(), engine::TweenSpec().alpha(0).delay(1000).time(1000).onComplete(
                                                  [](engine::DisplayObject& o) { o.setVisible(false); }));
        ++i;
    }
}

void BackgroundPicker::onScroll(const engine::widgets::ScrollEvent& e) {
    switch (e.phase) {
        case engine::widgets::ScrollPhase::Began: showArrows(); break;
        case engine::widgets::ScrollPhase::Moved: m_offset = e.offset; break;
        case engine::widgets::ScrollPhase::Ended: fadeArrowsOut(); break;
        case engine::widgets::ScrollPhase::LimitReached: break;
    }
}

void BackgroundPicker::page(bool up) {
    // Until the first Moved event there is no offset, and a page turn is ignored.
    if (!m_offset) return;
    const auto& view = m_list->view();
    // After a fling the list glides on past the finger's last move: a page is taken from where
    // the list really is, and the glide ends there.
    view->stopMotion();
    // Read only after the stop. If the last move reported 400 and the list glided on to 520, the
    // page is counted from 520.
    m_offset = view->contentOffset();
    const double p = view->viewHeight(), content = view->scrollHeight();
    const double target = up ? pageUpOffset(*m_offset, p) : pageDownOffset(*m_offset, p, content);
    m_offset = target;
    showArrows();
    auto thumb = m_list->thumb();
    // The thumb is handed this scroll's phases by hand: Began with the offset before it, then
    // Moved and Ended with the target once the scroll completes.
    engine::widgets::ScrollEvent began{engine::widgets::ScrollPhase::Began, std::nullopt, view->contentOffset(), view.get()};
    if (thumb) thumb->onListEvent(began);
    std::weak_ptr<BackgroundPicker> weak = weak_from_this();
    view->scrollToPosition(target, pageScrollMs, [weak, target] {
        auto self = weak.lock();
        if (!self) return;
        auto v = self->m_list->view();
        if (auto t = self->m_list->thumb()) {
            t->onListEvent({engine::widgets::ScrollPhase::Moved, std::nullopt, target, v.get()});
            t->onListEvent({engine::widgets::ScrollPhase::Ended, std::nullopt, target, v.get()});
        }
        // The fade waits for the list to arrive, so the arrows stay up during the glide.
        self->fadeArrowsOut();
    });
}

}  // namespace screens::showquote
