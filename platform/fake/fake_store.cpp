/*
 * Answers each store query from a settable flag, and logs the call before looking at the flag, so
 * a refused attempt is in the call log but not in the lists of shown pages. A review callback is
 * either posted to the deferred queue at once or parked in `m_waiting` until `makeReviewReady`
 * moves it there.
 */
#include "platform/fake/fake_store.h"

#include <utility>

#include <fmt/format.h>

#include "platform/value.h"

namespace platform::fake {
namespace {

// Store names are joined bare: "google" and "amazon" give stores=google,amazon, and an empty list
// leaves nothing after the equals sign.
std::string describe(const StoreProduct& p) {
    std::string stores;
    for (const auto& s : p.supportedAndroidStores) stores += (stores.empty() ? "" : ",") + s;
    return fmt::format("iOSAppId={} android={} stores={}", quoteText(p.iOSAppId), quoteText(p.androidPackageName),
                       stores);
}

}  // namespace

bool FakeStore::canShowRatingPage() {
    m_log.record("store", "canShowRatingPage");
    return m_ratingPage;
}

bool FakeStore::showRatingPage(const StoreProduct& product) {
    m_log.record("store", "showRatingPage", describe(product));
    if (!m_ratingPage) return false;
    m_ratingPages.push_back(product);
    return true;
}

bool FakeStore::openAppPage(std::string_view address) {
    m_log.record("store", "openAppPage", std::string(address));
    if (!m_appPageOpens) return false;
    m_appPages.emplace_back(address);
    return true;
}

bool FakeStore::canShowStorePopup() {
    m_log.record("store", "canShowStorePopup");
    return m_storePopup;
}

bool FakeStore::showStorePopup(const StoreProduct& product) {
    m_log.record("store", "showStorePopup", describe(product));
    if (!m_storePopup) return false;
    m_storePopups.push_back(product);
    return true;
}

void FakeStore::prepareReview(std::function<void()> onReady) {
    m_log.record("store", "prepareReview");
    // Calling an empty std::function throws, so one is logged but never queued.
    if (!onReady) return;
    if (m_readiness == ReviewReadiness::Ready)
        m_deferred.post(std::move(onReady));
    else
        m_waiting.push_back(std::move(onReady));
}

void FakeStore::makeReviewReady() {
    // The exchange empties the list first, so each callback is posted once. `m_readiness` stays as
    // it was: under `Never`, a later `prepareReview` waits again.
    for (auto& onReady : std::exchange(m_waiting, {})) m_deferred.post(std::move(onReady));
}

void FakeStore::showReview() {
    m_log.record("store", "showReview");
    ++m_reviewsShown;
}

}  // namespace platform::fake
