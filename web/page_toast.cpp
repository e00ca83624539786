#include "web/page_toast.h"

#include <algorithm>

namespace web {
namespace {

// Over the lower part of the screen, clear of the bottom edge and of what a phone keeps there.
constexpr double kFromBottom = 0.14;  // share of the visible height, to the notice's centre
constexpr double kTextShare = 0.75;   // of the narrower side: a longer text takes two lines

}  // namespace

PageToast::PageToast(engine::Runtime& runtime) : m_runtime(runtime) {}

PageToast::~PageToast() {
    if (m_resize) m_runtime.removeListener(m_resize);
    if (m_layer) m_layer->removeSelf();
}

// Made when first needed: measuring its text opens a font, which the page's start can do without.
void PageToast::say(const std::string& text) {
    if (!m_notice) {
        m_layer = m_runtime.stage().systemLayer().add<engine::Group>();
        m_layer->setName("pageToast layer");
        screens::NoticeOptions options;
        options.name = "pageToast";
        options.text = text;
        options.fadeInMs = 300;
        options.holdMs = 2500;
        options.fadeOutMs = 500;
        options.repeat = screens::NoticeRepeat::Restart;
        const engine::Box screen = m_runtime.content().visibleBox();
        options.wrapWidth = kTextShare * std::min(screen.width(), screen.height());
        m_notice = screens::Notice::create(m_runtime, *m_layer, options);
        m_resize = m_runtime.addResizeListener([this] { place(); });
    }
    m_notice->setText(text);
    place();
    m_notice->show();
}

void PageToast::place() {
    const engine::ContentArea& c = m_runtime.content();
    const engine::Box screen = c.visibleBox();
    const double bottom = screen.bottom - c.safeArea.bottom;
    m_notice->setCentre({screen.center().x, bottom - kFromBottom * screen.height()});
}

}  // namespace web
