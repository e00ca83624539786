#pragma once
// What the browser did in place of a phone's own facility (the text copied where there is no
// share sheet, a picture sent as text), said for a moment at the foot of the screen as a phone's
// system says it, in the app's own notice.

#include "engine/runtime.h"
#include "screens/common/notice.h"

#include <memory>
#include <string>

namespace web {

class PageToast {
public:
    explicit PageToast(engine::Runtime& runtime);
    ~PageToast();
    PageToast(const PageToast&) = delete;
    PageToast& operator=(const PageToast&) = delete;

    void say(const std::string& text);

private:
    void place();

    engine::Runtime& m_runtime;
    std::shared_ptr<engine::Group> m_layer;
    std::shared_ptr<screens::Notice> m_notice;
    engine::ListenerId m_resize = 0;
};

}  // namespace web
