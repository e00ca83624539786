#pragma once
// The app store from the simulator, played by its own sheets (SystemSheets): the rating page of
// this app ("Valuta Velmora", five stars), the in-app review prompt, which reports ready on the
// next frame as a phone's does, and another app's store page with "Installa". A store page given
// by its web address (the Amazon build) is that rating page too. With the store made unavailable
// (--store-unavailable) nothing can be shown and the review never reports ready, as on a device
// without the store. Every request is recorded for `dump store`.

#include <string>
#include <vector>

#include "platform/deferred.h"
#include "platform/desktop/system_sheets.h"
#include "platform/store.h"

namespace platform::desktop {

enum class StoreAsk {
    RatingPage,  // showRatingPage
    AppPage,     // openAppPage, by address
    StorePopup,  // showStorePopup: another app
    Review,      // prepareReview, then showReview
};
std::string_view storeAskName(StoreAsk ask);  // "rating page", "app page", "store popup", "review"

struct StoreRecord {
    StoreAsk ask = StoreAsk::RatingPage;
    StoreProduct product;
    std::string address;
    bool shown = false;
    std::string picked;  // the button pressed on the sheet; empty while open or never shown
    int stars = 0;       // the stars sent with "Invia"
};

class DesktopStore final : public Store {
public:
    DesktopStore(SystemSheets& sheets, Deferred& deferred) : m_sheets(sheets), m_deferred(deferred) {}

    bool canShowRatingPage() override { return m_available; }
    bool showRatingPage(const StoreProduct& product) override;
    bool openAppPage(std::string_view address) override;
    bool canShowStorePopup() override { return m_available; }
    bool showStorePopup(const StoreProduct& product) override;
    void prepareReview(std::function<void()> onReady) override;
    void showReview() override;

    void setAvailable(bool available) { m_available = available; }
    bool available() const { return m_available; }
    const std::vector<StoreRecord>& records() const { return m_records; }
    int reviewRequests() const { return m_reviewRequests; }

private:
    bool present(StoreAsk ask, SheetKind kind, StoreProduct product, std::string address);

    SystemSheets& m_sheets;
    Deferred& m_deferred;
    bool m_available = true;
    bool m_reviewReady = false;
    int m_reviewRequests = 0;
    std::vector<StoreRecord> m_records;
};

}  // namespace platform::desktop
