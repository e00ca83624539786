/*
 * Builds a two-row box below a given corner and opens or closes it by scaling it about that
 * corner. The labels are made first, since the wider one sets the box's width. A tap on a row runs
 * myTransition and then the caller's action. The rows' buttons hold a pointer to the ShareChoice,
 * so it must stay in place as long as they can be tapped.
 */
#include "screens/showquote/share_choice.h"

#include "engine/shapes.h"
#include "engine/text.h"

#include <algorithm>

namespace screens::showquote {
namespace {
constexpr double rowHeight = 72;
constexpr double padX = 28;
constexpr double labelSize = 24;
const engine::Color ink = engine::Color::grey(0.13);
}  // namespace

ShareChoice::ShareChoice(services::Context& ctx, engine::Group& layer, engine::Point topRight,
                         std::function<void()> asText, std::function<void()> asPicture)
    : m_ctx(ctx) {
    engine::Runtime& rt = ctx.runtime;
    m_group = layer.add<engine::Group>();
    m_group->setName("shareChoice");

    auto label = [&](const char* text) {
        return std::make_shared<engine::Text>(rt.fontLibrary(),
                                              engine::TextOptions(text, style::Fonts::medText, labelSize).colored(ink));
    };
    auto top = label(shareTextLabel), bottom = label(shareImageLabel);
    // A widest label of 300 gives a box 356 wide. With the corner at x = 700 its left edge is at
    // 344 and its centre at 522.
    const double width = std::max(top->width(), bottom->width()) + 2 * padX;
    const double left = topRight.x - width;

    auto box = m_group->add<engine::RoundedRect>(width, 2 * rowHeight, 6);
    box->setFillColor({1, 1, 1, 1});
    box->setStroke(1, engine::Color::grey(0.82));
    box->setPosition(left + width / 2, topRight.y + rowHeight);

    const struct {
        const char* name;
        std::shared_ptr<engine::Text> text;
        std::function<void()> action;
    } rows[] = {{"shareText", top, std::move(asText)}, {"shareImage", bottom, std::move(asPicture)}};
    // The rows are centred 36 and 108 below the top. Their zones are 2 units smaller than the row,
    // which leaves the box's outline uncovered.
    for (int i = 0; i < 2; ++i) {
        const double cy = topRight.y + rowHeight / 2 + i * rowHeight;
        IconButtonOptions o;
        o.at = {left + width / 2, cy};
        o.zoneName = rows[i].name;
        o.zoneWidth = width - 2;
        o.zoneHeight = rowHeight - 2;
        o.zoneFill = engine::Color{1, 1, 1, 1};
        o.drift = engine::DriftTest::Off;
        o.label = i == 0 ? "Condividi come testo" : "Condividi come immagine";
        // Either row first closes the choice, then acts.
        o.onRelease = [this] { myTransition(); };
        o.action = rows[i].action;
        IconButton::create(rt, *m_group, std::move(o));
        // The label goes in after the button because the button's zone is filled with opaque
        // white.
        rows[i].text->setPosition(left + width / 2, cy);
        m_group->insert(rows[i].text);
    }
    auto rule = m_group->add<engine::Rect>(width - 2, 1);
    rule->setFillColor(engine::Color::grey(0.85));
    rule->setPosition(left + width / 2, topRight.y + rowHeight);

    // It grows from, and shrinks into, its corner under the share icon.
    m_group->setAnchorChildren(true);
    m_group->setAnchor(1, 0);
    m_group->setPosition(topRight.x, topRight.y);
    m_group->setScale(shareCreatedScale, shareCreatedScale);
    m_group->setVisible(false);
}

void ShareChoice::animateTo(double scale) {
    // A running tween has to be cancelled first; otherwise a close overtaken by a new open could
    // still finish and hide the open box.
    m_ctx.runtime.tweens().cancel(*m_group);
    // Shrunk to a thousandth the box is still a dot of a pixel under the icon: once closed it goes.
    m_ctx.runtime.tweens().to(m_group, engine::TweenSpec()
                                           .scale(scale)
                                           .time(shareToggleMs)
                                           .easing(engine::Easing::OutCubic)
                                           .onComplete([closing = !m_open](engine::DisplayObject& group) {
                                               // A close that ran to its end: no open came since.
                                               if (closing) group.setVisible(false);
                                           }));
}

// An argument other than 0 does nothing, and 0 on a closed box does nothing either, so callers may
// close without asking whether it is open.
void ShareChoice::myTransition(std::optional<int> argument) {
    if (argument) {
        if (*argument == 0 && m_open) myTransition();
        return;
    }
    // The state flips before animateTo, which reads it to decide whether the box is hidden at the
    // end.
    m_open = !m_open;
    m_group->setVisible(true);
    animateTo(m_open ? 1 : shareClosedScale);
}

}  // namespace screens::showquote
