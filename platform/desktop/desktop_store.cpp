/*
 * Answers store requests with simulator sheets and records each one that is shown or refused. The
 * page and popup calls lead to present(), which logs the ask, opens the sheet and later fills in
 * the button and stars. A review takes two steps: prepareReview() must have reported ready through
 * Deferred before showReview() opens anything.
 */
#include "platform/desktop/desktop_store.h"

namespace platform::desktop {

std::string_view storeAskName(StoreAsk ask) {
    switch (ask) {
        case StoreAsk::RatingPage: return "rating page";
        case StoreAsk::AppPage: return "app page";
        case StoreAsk::StorePopup: return "store popup";
        case StoreAsk::Review: return "review";
    }
    return "rating page";
}

bool DesktopStore::present(StoreAsk ask, SheetKind kind, StoreProduct product, std::string address) {
    // The record is stored before the availability check, so a refused ask is still listed, as not
    // shown. It takes copies, because product and address are moved into the view below.
    StoreRecord record{ask, product, address, m_available, {}, 0};
    const std::size_t index = m_records.size();
    m_records.push_back(std::move(record));
    if (!m_available) return false;
    SheetView view;
    view.kind = kind;
    view.product = std::move(product);
    view.address = std::move(address);
    m_sheets.show(std::move(view), [this, index](const SheetChoice& choice) {
        m_records[index].picked = choice.label;
        m_records[index].stars = choice.stars;
    });
    return true;
}

bool DesktopStore::showRatingPage(const StoreProduct& product) {
    return present(StoreAsk::RatingPage, SheetKind::RatingPage, product, {});
}

bool DesktopStore::openAppPage(std::string_view address) {
    if (address.empty()) {
        m_records.push_back({StoreAsk::AppPage, {}, {}, false, {}, 0});
        return false;
    }
    return present(StoreAsk::AppPage, SheetKind::RatingPage, {}, std::string(address));
}

bool DesktopStore::showStorePopup(const StoreProduct& product) {
    return present(StoreAsk::StorePopup, SheetKind::StorePage, product, {});
}

void DesktopStore::prepareReview(std::function<void()> onReady) {
    // Counted even when the store is unavailable or no callback is given.
    ++m_reviewRequests;
    if (!m_available || !onReady) return;
    // The system answers later, never inside the call that asked.
    m_deferred.post([this, onReady = std::move(onReady)] {
        // Set before the callback, so that onReady may call showReview() directly.
        m_reviewReady = true;
        onReady();
    });
}

void DesktopStore::showReview() {
    // Shown only once the system said it is ready, as the real request is.
    if (!m_reviewReady) {
        m_records.push_back({StoreAsk::Review, {}, {}, false, {}, 0});
        return;
    }
    // One ready signal pays for one prompt; the next needs another prepareReview().
    m_reviewReady = false;
    present(StoreAsk::Review, SheetKind::ReviewPrompt, {}, {});
}

}  // namespace platform::desktop
