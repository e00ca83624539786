#pragma once
// The app store from the simulator. The desktop has no store: the rating page, the store popup
// and the in-app review cannot be shown (the review never reports ready). A store page given
// by its web address opens like any address, through the Url service.

#include "platform/desktop/desktop_url.h"
#include "platform/store.h"

namespace platform::desktop {

class DesktopStore final : public Store {
public:
    explicit DesktopStore(DesktopUrl& url) : m_url(url) {}

    bool canShowRatingPage() override { return false; }
    bool showRatingPage(const StoreProduct&) override { return false; }
    bool openAppPage(std::string_view address) override { return m_url.open(address); }
    bool canShowStorePopup() override { return false; }
    bool showStorePopup(const StoreProduct&) override { return false; }
    void prepareReview(std::function<void()>) override { ++m_reviewRequests; }
    void showReview() override {}

    int reviewRequests() const { return m_reviewRequests; }

private:
    DesktopUrl& m_url;
    int m_reviewRequests = 0;
};

}  // namespace platform::desktop
