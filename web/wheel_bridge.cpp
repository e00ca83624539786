#include "web/wheel_bridge.h"

#include "engine/group.h"
#include "engine/widgets/scroll_view.h"

#include <emscripten.h>

#include <functional>

extern "C" {
EMSCRIPTEN_KEEPALIVE int velmora_page_wheel(web::WheelBridge* bridge, double x, double y, double dy) {
    return bridge->wheel(x, y, dy) ? 1 : 0;
}
}

namespace web {
namespace {

// A wheel step glides like a short flick, so that a run of steps reads as one motion.
constexpr double kGlideMs = 120;

// The scroll view drawn last (so on top) under the point, among those shown.
engine::widgets::ScrollView* scrollViewAt(engine::Group& root, engine::Point p) {
    engine::widgets::ScrollView* found = nullptr;
    std::function<void(engine::Group&)> walk = [&](engine::Group& group) {
        for (const auto& child : group.children()) {
            if (!child->isVisible()) continue;
            if (auto* view = dynamic_cast<engine::widgets::ScrollView*>(child.get())) {
                if (view->isShown() && view->contentBounds().contains(p)) found = view;
            }
            if (auto* inner = dynamic_cast<engine::Group*>(child.get())) walk(*inner);
        }
    };
    walk(root);
    return found;
}

}  // namespace

bool WheelBridge::wheel(double x, double y, double dy) {
    const engine::ContentArea& c = m_runtime.content();
    const engine::Point p = c.toContent({x, y});
    engine::widgets::ScrollView* view = scrollViewAt(m_runtime.stage().root(), p);
    if (!view || view->isDragging()) return false;
    const double units = dy / c.scale;
    view->scrollToPosition(view->contentOffset() - units, kGlideMs);
    m_runtime.stage().markDirty();
    return true;
}

}  // namespace web
