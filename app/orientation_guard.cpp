/*
 * Covers the stage with a backdrop and a picture while the content area is wider than it is tall.
 * Resizes lead, after a short wait, to check(), which shows or hides the hint and releases the
 * step the startup scene left pending. The backdrop's alpha doubles as the record of whether the
 * hint is shown.
 */
#include "app/orientation_guard.h"

#include "app/presentation.h"
#include "engine/image.h"
#include "engine/shapes.h"

#include <algorithm>

namespace app {

namespace {
constexpr double settleMs = 50;
}

OrientationGuard::OrientationGuard(AppContext& ctx) : m_ctx(ctx) {
    auto& overlay = ctx.runtime.stage().overlayLayer();
    m_backdrop = overlay.add<engine::Rect>(10, 10);
    m_backdrop->setFillColor(engine::Color::grey(33.0 / 255.0));
    m_backdrop->setAlpha(0);
    m_backdrop->setName("orientationBackdrop");
    // While shown the backdrop takes every touch, so nothing underneath can be used.
    m_backdrop->setTouchListener([this](engine::TouchEvent&) { return isShowingHint(); });
    m_backdrop->setTapListener([this](engine::TapEvent&) { return isShowingHint(); });
    m_image = overlay.add<engine::Image>("assets/orientationImg.png", 200, 200);
    m_image->setAlpha(0);
    m_image->setName("orientationImg");
    // The picture lies above the backdrop, so touches have to pass through it to reach the
    // listeners that consume them.
    m_image->setHitTestable(false);
    // While shown, only the turn-the-phone picture is there.
    m_backdrop->access().modal = true;
    m_image->access().role = engine::AccessRole::Image;
    m_image->access().label = "Ruota il telefono in verticale";
    layout();
    m_resizeListener = ctx.runtime.addResizeListener([this] {
        // Each resize restarts the wait: resizes at 0, 20 and 40 ms give one check at about 90 ms.
        if (m_settle) m_ctx.runtime.timers().cancel(m_settle);
        m_settle = m_ctx.runtime.timers().performWithDelay(settleMs, [this](const engine::TimerEvent&) { check(); }, 1,
                                                           m_alive);
    });
}

OrientationGuard::~OrientationGuard() {
    m_ctx.runtime.removeListener(m_resizeListener);
    if (m_settle) m_ctx.runtime.timers().cancel(m_settle);
    m_backdrop->removeSelf();
    m_image->removeSelf();
}

// A square area counts as portrait.
bool OrientationGuard::isAppOrientation() const {
    const auto& area = m_ctx.runtime.content();
    return area.actualWidth <= area.actualHeight;
}

bool OrientationGuard::isShowingHint() const { return m_backdrop->alpha() > 0; }

void OrientationGuard::check() {
    if (isAppOrientation()) {
        show(false);
        // The step is moved out before it runs, so it runs once, and its own call to
        // clearPendingGoOn() cannot destroy the function being executed. In landscape it stays
        // pending for a later check.
        if (auto goOn = std::exchange(m_pending, nullptr)) goOn();
    } else {
        show(true);
    }
}

void OrientationGuard::show(bool visible) {
    if (visible) {
        // The order matters: the picture has to come to the front last, or the backdrop would
        // cover it.
        m_backdrop->toFront();
        m_image->toFront();
        m_image->setRotation(0);
    }
    m_backdrop->setAlpha(visible ? 1 : 0);
    m_image->setAlpha(visible ? 1 : 0);
    m_backdrop->setHitTestable(visible);
    if (visible) {
        layout();
        return;
    }
    // The platform settles the new size a moment after turning back.
    m_ctx.runtime.timers().performWithDelay(
        settleMs,
        [this](const engine::TimerEvent&) {
            // Looked up when the timer fires, because the pending step may have changed scene
            // meanwhile. For other scenes the cast gives null and nothing is re-centred.
            if (auto* startup = dynamic_cast<PresentationScene*>(m_ctx.runtime.scenes().current()))
                startup->fixUI();
            layout();
        },
        1, m_alive);
}

void OrientationGuard::layout() {
    const auto& area = m_ctx.runtime.content();
    const auto centre = area.centre();
    const double longer = std::max(area.actualWidth, area.actualHeight);
    const double shorter = std::min(area.actualWidth, area.actualHeight);
    // A square of the longer side covers the screen in both orientations: an 800 by 400 area gets
    // an 800 by 800 backdrop and a 400 by 400 picture.
    m_backdrop->setSize(longer, longer);
    m_backdrop->setPosition(centre.x, centre.y);
    m_image->setSize(shorter, shorter);
    m_image->setPosition(centre.x, centre.y);
}

}  // namespace app
