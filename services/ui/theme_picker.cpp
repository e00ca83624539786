/*
 * Builds a panel of theme swatches once, parks it off-screen, and slides its group in and out.
 * Swatches report through the pick callback, and the panel does not close itself on a pick. Both
 * open and close raise m_generation, and the callbacks they start carry the number they were
 * given, so one belonging to an overtaken movement sees a mismatch and does nothing. The
 * clearPopup slot is filled when the slide-in finishes and emptied as soon as closing begins.
 */
#include "services/ui/theme_picker.h"

#include "style/fonts.h"
#include "engine/shapes.h"
#include "engine/text.h"
#include "services/my_modules.h"
#include "services/ui/hacer_tap.h"

#include <string>

namespace services::ui {
namespace {

constexpr double cornerRadius = 12;
constexpr double titleBand = ThemePickerLayout::d;  // the title's strip above the divider
constexpr double closeButtonWidth = 64;
constexpr double swatchRippleRadius = 25;
constexpr double closeRippleRadius = 20;
constexpr double shadowReach = 12;
const engine::Color titleColor = engine::Color::grey(0.25);
const engine::Color dividerColor{0, 0, 0, 0.12};

double rowWidthFor(int perRow) {
    // There is one gap fewer than there are swatches.
    return perRow * ThemePickerLayout::d + (perRow - 1) * ThemePickerLayout::g;
}

}  // namespace

ThemePickerLayout themePickerLayout(double actualContentWidth, int themes) {
    ThemePickerLayout l;
    l.perRow = themes;
    l.rowWidth = rowWidthFor(themes);
    l.panelHeight = 3 * ThemePickerLayout::d;
    // If a single row plus its margin is too wide, each row takes two swatches fewer and the panel
    // grows by one swatch height to hold the extra row. perRow is a divisor below, so this branch
    // needs more than two themes.
    if (l.rowWidth + ThemePickerLayout::margin > actualContentWidth) {
        l.perRow = themes - 2;
        l.rowWidth = rowWidthFor(l.perRow);
        l.panelHeight = 4 * ThemePickerLayout::d;
    }
    // Integer division rounded up: 7 themes at 5 per row give (7 + 5 - 1) / 5 = 2 rows, and at 7
    // per row 13 / 7 = 1.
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

// Needs a shared_ptr to own the picker already. Otherwise weak_from_this gives an empty pointer
// and the close button and swatches would do nothing when pressed.
void ThemePicker::build(const style::Colors& c) {
    using namespace engine;
    const ContentArea& area = m_runtime.content();
    m_layout = themePickerLayout(area.actualWidth);
    // One content width would move the panel itself out of view; the extra distance takes its
    // shadow out as well.
    m_offscreenX = area.actualWidth + 2 * shadowReach;

    const double d = ThemePickerLayout::d, g = ThemePickerLayout::g;
    const double pw = m_layout.panelWidth, ph = m_layout.panelHeight;
    const double cx = area.originX + area.actualWidth / 2;
    const double cy = area.originY + area.actualHeight * 0.75;
    const double left = cx - pw / 2, top = cy - ph / 2, right = cx + pw / 2;

    Group& group = *m_group;
    group.setName("theme picker");
    // A soft shadow: a few faint, growing layers under the panel, a little lower than it.
    for (int k = 4; k >= 1; --k) {
        // The widest layer comes first, reaching 12 beyond the panel, and the last reaches 3.
        // Their faint fills add up where they overlap, so the shadow darkens towards the panel.
        const double grow = shadowReach * k / 4.0;
        auto layer = group.add<RoundedRect>(pw + 2 * grow, ph + 2 * grow, cornerRadius + grow);
        layer->setPosition(cx, cy + 3);
        layer->setFillColor({0, 0, 0, 0.05});
    }
    auto panel = group.add<RoundedRect>(pw, ph, cornerRadius);
    panel->setName("theme panel");
    panel->setPosition(cx, cy);
    panel->setFillColor(style::Colors::colorBack);
    // Touches on the panel's empty areas are reported as handled and so do not reach what lies
    // behind.
    panel->setTouchListener([](TouchEvent&) { return true; });
    panel->setTapListener([](TapEvent&) { return true; });

    auto title = group.add<Text>(m_runtime.fontLibrary(), TextOptions("Tema", "Lato-Regular.ttf", 28).colored(titleColor));
    title->setName("theme title");
    title->setAnchor(0, 0.5);
    // Lato sits high in its line box; this puts its letters level with the cross.
    title->setPosition(left + 24, top + titleBand / 2 + 3);

    // This is the press target for closing. It has the panel's colour, so only the X drawn over it
    // is seen.
    auto closeButton = group.add<RoundedRect>(closeButtonWidth, titleBand, cornerRadius);
    closeButton->setName("theme close");
    closeButton->setPosition(right - closeButtonWidth / 2, top + titleBand / 2);
    closeButton->setFillColor(style::Colors::colorBack);
    auto cross = group.add<Text>(m_runtime.fontLibrary(),
                                 TextOptions("X", style::Fonts::medText, 26).colored(engine::Color::grey(0.35)));
    cross->setPosition(closeButton->x(), closeButton->y());
    m_closeButton = closeButton;

    auto divider = group.add<Rect>(pw - 24, 1);
    divider->setName("theme divider");
    divider->setPosition(cx, top + titleBand);
    divider->setFillColor(dividerColor);

    std::weak_ptr<ThemePicker> weak = weak_from_this();
    PressOptions closePress;
    closePress.releaseDistance = closeButtonWidth;
    closePress.onRelease = [weak](PressControl&) {
        if (auto self = weak.lock()) self->close(CloseFrom::CloseButton);
    };
    PressControl::attach(*closeButton, std::move(closePress));

    // The rows are centred in the space under the title. With one row the panel is 3d high,
    // leaving 2d for a block of d, so d / 2 stays free above and below.
    const double block = m_layout.rows * d + (m_layout.rows - 1) * g;
    const double blockTop = top + titleBand + (ph - titleBand - block) / 2;
    for (int i = 0; i < style::themeCount; ++i) {
        const int index = i + 1;
        // With 5 per row, i = 5 starts the second row: row 1, column 0. Theme numbers are one
        // higher than i.
        const int row = i / m_layout.perRow, col = i % m_layout.perRow;
        auto swatch = group.add<Circle>(d / 2);
        // The tag at the front of the name makes hacerTap use its brighter swatch fill, whatever
        // is passed for dark.
        swatch->setName(std::string(themeSwatchTag) + " " + std::to_string(index));
        swatch->setPosition(left + ThemePickerLayout::margin / 2 + d / 2 + col * (d + g), blockTop + d / 2 + row * (d + g));
        const style::ColorPair& colours = c.theme(index);
        swatch->setFill(Fill::linear(colours.first, colours.second));
        PressOptions press;
        press.releaseDistance = d;
        press.onRelease = [weak, index](PressControl& control) {
            auto self = weak.lock();
            auto object = control.object();
            // The picker or the swatch may be gone by the time the press is released.
            if (!self || !object) return;
            hacerTap(self->m_runtime, *object, swatchRippleRadius, false, nullptr);
            // The pick is reported at once, without waiting for the ripple, which has no
            // completion here.
            if (self->m_onPick) self->m_onPick(index);
        };
        PressControl::attach(*swatch, std::move(press));
    }

    // The children were placed at their final positions, so shifting the group hides them all and
    // sliding it back to 0 puts them in place.
    group.setX(m_offscreenX);
}

// The returned function holds the picker weakly, so it can stay in the slot without extending its
// life. It closes without the button's ripple.
std::function<void()> ThemePicker::clearPopup() {
    std::weak_ptr<ThemePicker> weak = weak_from_this();
    return [weak] {
        if (auto self = weak.lock()) self->close(CloseFrom::Elsewhere);
    };
}

void ThemePicker::open() {
    // The number must go up before the cancel below: cancelling a running slide-out runs its end
    // handler, which would otherwise mark the panel closed and call m_onClose.
    const unsigned generation = ++m_generation;
    m_state = State::Opening;
    m_runtime.tweens().cancel(*m_group);  // a close still sliding out is overtaken
    std::weak_ptr<ThemePicker> weak = weak_from_this();
    auto arrived = [weak, generation](engine::DisplayObject& group) {
        auto self = weak.lock();
        if (!self || self->m_generation != generation) return;
        // A cancelled slide can stop midway, so the final position is set here as well.
        group.setX(0);
        self->m_state = State::Open;
        self->m_modules.clearPopup = self->clearPopup();
    };
    m_runtime.tweens().to(m_group, engine::TweenSpec()
                                       .x(0)
                                       .time(themePanelSlideInMs)
                                       .easing(engine::Easing::OutExpo)
                                       .onComplete(arrived)
                                       .onCancel(arrived));
}

void ThemePicker::close(CloseFrom from) {
    // Repeated calls are ignored, so one closing does not report twice. Closing while the panel is
    // still sliding in is allowed.
    if (m_state == State::Closed || m_state == State::Closing) return;
    const unsigned generation = ++m_generation;
    m_state = State::Closing;
    // With the number already raised, cancelling the slide-in cannot put the close function back
    // in the slot.
    m_runtime.tweens().cancel(*m_group);
    m_modules.clearPopup = nullptr;
    if (from == CloseFrom::CloseButton && m_closeButton && !m_closeButton->isRemoved()) {
        std::weak_ptr<ThemePicker> weak = weak_from_this();
        // The slide-out waits for the ripple to end, so the button's response is seen first. The
        // generation goes along because open may be called in the meantime.
        hacerTap(m_runtime, *m_closeButton, closeRippleRadius, true, [weak, generation] {
            if (auto self = weak.lock()) self->slideOut(generation);
        });
        return;
    }
    slideOut(generation);
}

void ThemePicker::slideOut(unsigned generation) {
    // An open during the ripple has raised the number, and the panel must then stay.
    if (m_generation != generation) return;
    std::weak_ptr<ThemePicker> weak = weak_from_this();
    auto gone = [weak, generation](engine::DisplayObject& group) {
        auto self = weak.lock();
        if (!self || self->m_generation != generation) return;
        group.setX(self->m_offscreenX);
        self->m_state = State::Closed;
        // The callback comes last, when the state is already Closed, so it may open the picker
        // again.
        if (self->m_onClose) self->m_onClose();
    };
    m_runtime.tweens().to(m_group, engine::TweenSpec()
                                       .x(m_offscreenX)
                                       .time(themePanelSlideOutMs)
                                       .easing(engine::Easing::InCubic)
                                       .onComplete(gone)
                                       .onCancel(gone));
}

std::shared_ptr<ThemePicker> createThemeObjects(engine::Runtime& runtime, services::MyModules& modules,
                                                const std::shared_ptr<engine::Group>& group, const style::Colors& c,
                                                ThemePicker::PickCallback onPick, ThemePicker::CloseCallback onClose) {
    // Construction and building are separate steps because build needs the shared_ptr made here.
    auto picker = std::make_shared<ThemePicker>(runtime, modules, group, std::move(onPick), std::move(onClose));
    picker->build(c);
    return picker;
}

}  // namespace services::ui
