/*
 * Works out a panel size that fits the visible width, draws the theme swatches, title and close
 * control into one group, and lets a Popup slide that group sideways. Children get their on-screen
 * coordinates once; afterwards only the group's x changes. createThemeObjects must finish build()
 * before open(), close(), clearPopup() or state() is used, because they all go through m_popup,
 * which build() creates last. Callbacks hold the picker weakly and do nothing, or skip their part,
 * once it is gone.
 */
#include "screens/common/theme_picker.h"

#include "engine/press_control.h"
#include "engine/shapes.h"
#include "engine/text.h"
#include "screens/common/icon_button.h"
#include "services/my_modules.h"
#include "services/ui/hacer_tap.h"
#include "style/fonts.h"

#include <string>

namespace screens {
namespace {

constexpr double cornerRadius = 12;
constexpr double titleBand = ThemePickerLayout::d;  // the title's strip above the divider
constexpr double closeButtonWidth = 64;
constexpr double swatchRippleRadius = 25;
constexpr double closeRippleRadius = 20;
constexpr double shadowReach = 12;
const engine::Color titleColor = engine::Color::grey(0.25);
const engine::Color dividerColor{0, 0, 0, 0.12};

// n swatches have n - 1 gaps between them: five give 5 × 53 + 4 × 15.9 = 328.6.
double rowWidthFor(int perRow) {
    return perRow * ThemePickerLayout::d + (perRow - 1) * ThemePickerLayout::g;
}

}  // namespace

// Tries all themes in one row and falls back once to two fewer per row; the narrower result is not
// measured again. The fallback needs more than two themes, because perRow is a divisor below.
ThemePickerLayout themePickerLayout(double actualContentWidth, int themes) {
    ThemePickerLayout l;
    l.perRow = themes;
    l.rowWidth = rowWidthFor(themes);
    l.panelHeight = 3 * ThemePickerLayout::d;
    // Seven themes need 466.4 + 48 = 514.4. At a visible width of 480 that fails, so rows hold
    // five and the panel becomes 376.6 wide and 212 high.
    if (l.rowWidth + ThemePickerLayout::margin > actualContentWidth) {
        l.perRow = themes - 2;
        l.rowWidth = rowWidthFor(l.perRow);
        l.panelHeight = 4 * ThemePickerLayout::d;
    }
    // Integer division rounded up: seven themes at five per row give (7 + 4) / 5 = 2 rows, while
    // seven per row give 13 / 7 = 1.
    l.rows = (themes + l.perRow - 1) / l.perRow;
    l.panelWidth = l.rowWidth + ThemePickerLayout::margin;
    return l;
}

ThemePicker::ThemePicker(engine::Runtime& runtime, services::MyModules& modules, std::shared_ptr<engine::Group> group,
                         PickCallback onPick, CloseCallback onClose)
    : m_runtime(runtime),
      m_modules(modules),
      m_group(std::move(group)),
      m_onPick(std::move(onPick)),
      m_onClose(std::move(onClose)) {}

// Needs a shared_ptr to own the picker already, since weak_from_this() yields an empty pointer
// before that; this is why the constructor does not call it.
void ThemePicker::build(const style::Colors& c) {
    const engine::ContentArea& area = m_runtime.content();
    m_layout = themePickerLayout(area.actualWidth);
    // One full width plus 24. A panel that fits the width then has its left edge at least 24 past
    // the right side, and its shadow, which reaches 12 further out, stays hidden too.
    m_offscreenX = area.actualWidth + 2 * shadowReach;

    const double pw = m_layout.panelWidth, ph = m_layout.panelHeight;
    const double cx = area.originX + area.actualWidth / 2;
    const double cy = area.originY + area.actualHeight * 0.75;
    m_group->setName("theme picker");
    buildFrame(cx, cy);
    buildCloseButton(cx + pw / 2, cy - ph / 2);
    buildSwatches(c, cx - pw / 2, cy - ph / 2);
    // The children already sit at their open position, so x = 0 means open and m_offscreenX means
    // closed; the two motions below use the same pair.
    m_group->setX(m_offscreenX);

    PopupOptions popup;
    popup.slotTiming = SlotTiming::OnArrival;
    popup.modal = true;  // the rows under it take no press while it is open
    popup.openMotion = {atX(0), themePanelSlideInMs, engine::Easing::OutExpo};
    popup.closeMotion = {atX(m_offscreenX), themePanelSlideOutMs, engine::Easing::InCubic};
    // The picker owns the popup, so a strong capture here would form a cycle and keep both alive.
    std::weak_ptr<ThemePicker> weak = weak_from_this();
    popup.onClosed = [weak] {
        if (auto self = weak.lock(); self && self->m_onClose) self->m_onClose();
    };
    m_popup = Popup::create(m_runtime, m_modules, m_group, std::move(popup));
}

// The shadow, the panel, the title and the divider under it.
void ThemePicker::buildFrame(double cx, double cy) {
    using namespace engine;
    const double pw = m_layout.panelWidth, ph = m_layout.panelHeight;
    const double left = cx - pw / 2, top = cy - ph / 2;
    Group& group = *m_group;
    // A soft shadow: a few faint, growing layers under the panel, a little lower than it.
    for (int k = 4; k >= 1; --k) {
        // Runs from the widest layer to the narrowest: 12, 9, 6 and 3 beyond the panel. Close to
        // the panel all four overlap, giving about 0.19 opacity, and the outermost ring has only
        // 0.05. The corner radius grows by the same amount, which keeps the curves parallel.
        const double grow = shadowReach * k / 4.0;
        auto layer = group.add<RoundedRect>(pw + 2 * grow, ph + 2 * grow, cornerRadius + grow);
        layer->setPosition(cx, cy + 3);
        layer->setFillColor({0, 0, 0, 0.05});
    }
    auto panel = group.add<RoundedRect>(pw, ph, cornerRadius);
    panel->setName("theme panel");
    panel->setPosition(cx, cy);
    panel->setFillColor(style::Colors::colorBack);
    // The panel claims touches and taps that land between its controls, so they are not left to
    // whatever lies behind it.
    panel->setTouchListener([](TouchEvent&) { return true; });
    panel->setTapListener([](TapEvent&) { return true; });

    auto title = group.add<Text>(m_runtime.fontLibrary(), TextOptions("Tema", "Lato-Regular.ttf", 28).colored(titleColor));
    title->setName("theme title");
    title->setAnchor(0, 0.5);
    // Lato sits high in its line box; this puts its letters level with the cross.
    title->setPosition(left + 24, top + titleBand / 2 + 3);
}

// Takes the panel's top right corner. The button is given no image; the cross is a separate text
// centred on the same point as its zone.
void ThemePicker::buildCloseButton(double right, double top) {
    using namespace engine;
    Group& group = *m_group;
    IconButtonOptions o;
    o.zoneName = "theme close";
    o.at = {right - closeButtonWidth / 2, top + titleBand / 2};
    o.zoneWidth = closeButtonWidth;
    o.zoneHeight = titleBand;
    o.zoneRadius = cornerRadius;
    o.zoneFill = style::Colors::colorBack;
    o.releaseDistance = closeButtonWidth;
    o.label = "Chiudi";
    std::weak_ptr<ThemePicker> weak = weak_from_this();
    o.action = [weak] {
        if (auto self = weak.lock()) self->close(CloseFrom::CloseButton);
    };
    auto button = IconButton::create(m_runtime, group, std::move(o));
    m_closeButton = button->zone();
    auto cross = group.add<Text>(m_runtime.fontLibrary(),
                                 TextOptions("X", style::Fonts::medText, 26).colored(engine::Color::grey(0.35)));
    cross->setPosition(right - closeButtonWidth / 2, top + titleBand / 2);
    // The zone already carries the label "Chiudi", so the letter X is kept from being announced as
    // a second element.
    cross->access().hidden = true;

    auto divider = group.add<Rect>(m_layout.panelWidth - 24, 1);
    divider->setName("theme divider");
    // Half a panel width left of the right edge is the panel's centre; being 24 shorter, the line
    // stops 12 from either side.
    divider->setPosition(right - m_layout.panelWidth / 2, top + titleBand);
    divider->setFillColor(dividerColor);
}

void ThemePicker::buildSwatches(const style::Colors& c, double left, double top) {
    using namespace engine;
    const double d = ThemePickerLayout::d, g = ThemePickerLayout::g;
    const double block = m_layout.rows * d + (m_layout.rows - 1) * g;
    // Centres the block of rows in the space below the title strip. One row leaves (106 - 53) / 2
    // = 26.5 above and below; two rows are 121.9 high and leave (159 - 121.9) / 2 = 18.55.
    const double blockTop = top + titleBand + (m_layout.panelHeight - titleBand - block) / 2;
    std::weak_ptr<ThemePicker> weak = weak_from_this();
    for (int i = 0; i < style::themeCount; ++i) {
        const int index = i + 1;
        // With five per row, i = 5 lands at row 1, column 0. The zero-based i drives the
        // placement, while the one-based index goes to the colours, the names and onPick.
        const int row = i / m_layout.perRow, col = i % m_layout.perRow;
        auto swatch = m_group->add<Circle>(d / 2);
        swatch->setName(std::string(services::ui::themeSwatchTag) + " " + std::to_string(index));
        swatch->setPosition(left + ThemePickerLayout::margin / 2 + d / 2 + col * (d + g), blockTop + d / 2 + row * (d + g));
        const style::ColorPair& colours = c.theme(index);
        swatch->setFill(Fill::linear(colours.first, colours.second));
        swatch->access().role = AccessRole::Button;
        swatch->access().label = "Tema " + std::to_string(index);
        swatch->access().selected = index == c.indice();
        // Swatches are stored in theme order, so entry k belongs to theme k + 1; the release
        // handler relies on this.
        m_swatches.push_back(swatch);
        PressOptions press;
        press.releaseDistance = d;
        press.onRelease = [weak, index](PressControl& control) {
            // The locked pointer keeps the picker alive through the whole handler, even if onPick
            // drops the last outside reference. The selected flags are updated before onPick runs,
            // and a pick does not itself close the panel.
            auto self = weak.lock();
            auto object = control.object();
            if (!self || !object) return;
            services::ui::hacerTap(self->m_runtime, *object, swatchRippleRadius, false, nullptr);
            for (std::size_t k = 0; k < self->m_swatches.size(); ++k)
                if (auto s = self->m_swatches[k].lock()) s->access().selected = static_cast<int>(k) + 1 == index;
            if (self->m_onPick) self->m_onPick(index);
        };
        PressControl::attach(*swatch, std::move(press));
    }
}

std::function<void()> ThemePicker::clearPopup() { return m_popup->closeFunction(); }

void ThemePicker::open() { m_popup->open(); }

// Only a close from the button, with that button still present, gets the ripple; any other case
// closes the popup directly.
void ThemePicker::close(CloseFrom from) {
    auto button = m_closeButton.lock();
    if (from != CloseFrom::CloseButton || !button || button->isRemoved()) {
        m_popup->close();
        return;
    }
    engine::Runtime* runtime = &m_runtime;
    std::weak_ptr<engine::DisplayObject> weakButton = button;
    // The popup hands over its remaining work as proceed, and the ripple receives it to run on
    // completion. If the button has vanished by then, proceed is called at once, since otherwise
    // the close would never go on.
    m_popup->close([runtime, weakButton](std::function<void()> proceed) {
        auto target = weakButton.lock();
        if (!target) {
            proceed();
            return;
        }
        services::ui::hacerTap(*runtime, *target, closeRippleRadius, true, std::move(proceed));
    });
}

std::shared_ptr<ThemePicker> createThemeObjects(engine::Runtime& runtime, services::MyModules& modules,
                                                const std::shared_ptr<engine::Group>& group, const style::Colors& c,
                                                ThemePicker::PickCallback onPick, ThemePicker::CloseCallback onClose) {
    // The picker is owned by a shared_ptr before build() runs, so the weak pointers made there are
    // valid.
    auto picker = std::make_shared<ThemePicker>(runtime, modules, group, std::move(onPick), std::move(onClose));
    picker->build(c);
    return picker;
}

}  // namespace screens
