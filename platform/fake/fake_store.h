#pragma once
// The store with every answer settable. The review's "ready" comes, when it comes, through the
// deferred answers, never inside `prepareReview`.

#include <functional>
#include <string>
#include <vector>

#include "platform/deferred.h"
#include "platform/fake/call_log.h"
#include "platform/store.h"

namespace platform::fake {

enum class ReviewReadiness {
    Ready,  // ready is reported at the next delivery of deferred answers
    Never,  // the system never reports it ready (until `makeReviewReady`)
};

class FakeStore final : public Store {
public:
    FakeStore(CallLog& log, Deferred& deferred) : m_log(log), m_deferred(deferred) {}

    bool canShowRatingPage() override;
    bool showRatingPage(const StoreProduct& product) override;
    bool openAppPage(std::string_view address) override;
    bool canShowStorePopup() override;
    bool showStorePopup(const StoreProduct& product) override;
    void prepareReview(std::function<void()> onReady) override;
    void showReview() override;

    void setCanShowRatingPage(bool can) { m_ratingPage = can; }
    void setCanShowStorePopup(bool can) { m_storePopup = can; }
    void setAppPageOpens(bool opens) { m_appPageOpens = opens; }
    void setReviewReadiness(ReviewReadiness readiness) { m_readiness = readiness; }
    // The review becomes ready for those still waiting; they hear it at the next delivery.
    void makeReviewReady();

    const std::vector<StoreProduct>& ratingPagesShown() const { return m_ratingPages; }
    const std::vector<StoreProduct>& storePopupsShown() const { return m_storePopups; }
    const std::vector<std::string>& appPagesOpened() const { return m_appPages; }
    int reviewsShown() const { return m_reviewsShown; }

private:
    CallLog& m_log;
    Deferred& m_deferred;
    bool m_ratingPage = true;
    bool m_storePopup = true;
    bool m_appPageOpens = true;
    ReviewReadiness m_readiness = ReviewReadiness::Ready;
    std::vector<std::function<void()>> m_waiting;
    std::vector<StoreProduct> m_ratingPages;
    std::vector<StoreProduct> m_storePopups;
    std::vector<std::string> m_appPages;
    int m_reviewsShown = 0;
};

}  // namespace platform::fake
