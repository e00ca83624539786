#pragma once
// The app store: the app's rating page, its store page, the store popup for another app, and the
// system's in-app review request.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the store pages and popups are given to find an app.
struct StoreProduct {
    std::string iOSAppId;
    std::string androidPackageName;
    std::vector<std::string> supportedAndroidStores;  // e.g. "google", "amazon"
    bool operator==(const StoreProduct&) const = default;
};

class Store {
public:
    virtual ~Store() = default;

    virtual bool canShowRatingPage() = 0;
    virtual bool showRatingPage(const StoreProduct& product) = 0;
    // Opens an app's page in a store by its web address; true when it opened.
    virtual bool openAppPage(std::string_view address) = 0;
    virtual bool canShowStorePopup() = 0;
    virtual bool showStorePopup(const StoreProduct& product) = 0;

    // Asks the in-app review to get ready. `onReady` runs later, once, if the system ever
    // reports it ready; then `showReview` shows it.
    virtual void prepareReview(std::function<void()> onReady) = 0;
    virtual void showReview() = 0;
};

}  // namespace platform
