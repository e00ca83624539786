/*
 * Takes the user to a store page or to the system's review request, and records in the scene
 * variable "rate" that this was done. `rateApp` acts at once, while `checkToShowRateWindow` first
 * looks at the run's flag and the run counter. Apple builds then go through `requestReview`; the
 * others show an alert whose second button leads to `voteNow`. Callbacks keep a plain pointer to
 * the context, so it has to outlive a review request or alert that is still pending.
 */
#include "services/rate_prompt.h"

#include "services/context.h"
#include "services/sharing.h"
#include "services/store_config.h"

#include <charconv>
#include <cstdlib>

namespace services {
namespace {

constexpr std::string_view promptTitle = "Ti piace questa app?";
constexpr std::string_view promptMessage = "Sarebbe molto utile se potessi valutare la nostra app.";
constexpr std::string_view noThanks = "No grazie";
constexpr std::string_view rateNow = "Vota adesso!";
// Buttons are counted from 1 in the order given to the alert, so 2 is `rateNow`; reordering that
// list means changing this too.
constexpr int rateNowButton = 2;

void setRate(services::Context& ctx, std::string value) { ctx.vars().set(services::varRate, std::move(value)); }
std::string nowSeconds(const services::Context& ctx) { return std::to_string(ctx.os.clock.now()); }
// A missing counter reads as 1, which is too low for either form to ask.
int runCounter(services::Context& ctx) {
    return static_cast<int>(ctx.vars().getNumber(services::varCantidadVecesAbierta).value_or(1));
}
void markShown(services::Context& ctx) { ctx.vars().set(varIsRateWindowShowed, true); }

// Asks the system's review request to get ready; once it is, `onReady` runs and it is shown.
void requestReview(services::Context& ctx, std::function<void()> onReady) {
    services::Context* c = &ctx;
    ctx.os.store.prepareReview([c, onReady = std::move(onReady)] {
        if (onReady) onReady();
        c->os.store.showReview();
    });
}

// "rate" read as seconds since the epoch; nothing when it holds no whole number.
std::optional<std::int64_t> rateSeconds(const std::string& rate) {
    std::int64_t value = 0;
    // Parsing must reach the end of the text: "1.0.0" stops at the first dot and gives nothing,
    // and so does an empty string.
    const auto [end, error] = std::from_chars(rate.data(), rate.data() + rate.size(), value);
    if (error != std::errc() || end != rate.data() + rate.size()) return std::nullopt;
    return value;
}

void voteNow(services::Context& ctx, RateForm form) {
    std::string version = ctx.os.system.appVersion();
    if (version.empty()) version = "1.0.0";
    // The viewer form records the version whatever the store call does. The home form records it
    // only when the Amazon page opened or a rating page can be shown, so a failed attempt leaves
    // "rate" as it was.
    if (form == RateForm::Viewer) {
        setRate(ctx, version);
        if (ctx.app.isAmazon())
            ctx.os.store.openAppPage(amazonProductLink());
        else
            ctx.os.store.showRatingPage(appStoreProduct(ctx));
        return;
    }
    if (ctx.app.isAmazon()) {
        if (ctx.os.store.openAppPage(amazonProductLink())) setRate(ctx, version);
        return;
    }
    if (ctx.os.store.canShowRatingPage()) {
        setRate(ctx, version);
        ctx.os.store.showRatingPage(appStoreProduct(ctx));
    }
}

}  // namespace

double systemVersionNumber(std::string_view systemVersion) {
    const std::string head(systemVersion.substr(0, 4));
    if (head.empty()) return 0;
    char* end = nullptr;
    // "10.3.1" is cut to "10.3", which parses to the same double as `reviewMinimumSystemVersion`
    // and so passes the `<` tests against it.
    const double value = std::strtod(head.c_str(), &end);
    return end == head.c_str() + head.size() ? value : 0;
}

platform::StoreProduct appStoreProduct(const services::Context& ctx) {
    return {std::string(store::iOSAppId), ctx.os.system.packageName(), {std::string(storeName(Store::Google)), std::string(storeName(Store::Amazon))}};
}

bool isRateWindowShowed(services::Context& ctx) { return ctx.vars().getBool(varIsRateWindowShowed).value_or(false); }

void rateApp(services::Context& ctx) {
    const std::string value = ctx.app.isApple() ? nowSeconds(ctx) : ctx.os.system.appVersion();
    if (ctx.app.isAmazon()) {
        if (ctx.os.store.openAppPage(amazonProductLink())) setRate(ctx, value);
        return;
    }
    if (ctx.app.isApple()) {
        if (systemVersionNumber(ctx.os.system.systemVersion()) < reviewMinimumSystemVersion) return;
        // A later `checkToShowRateWindow` in the same run then returns false.
        markShown(ctx);
        services::Context* c = &ctx;
        requestReview(ctx, [c, value] { setRate(*c, value); });
        return;
    }
    if (ctx.os.store.canShowRatingPage()) {
        setRate(ctx, value);
        ctx.os.store.showRatingPage(appStoreProduct(ctx));
    }
}

std::optional<bool> checkToShowRateWindow(services::Context& ctx, RateForm form) {
    if (isRateWindowShowed(ctx)) return false;
    const int runs = runCounter(ctx);

    if (ctx.app.isApple()) {
        if (form == RateForm::Home) {
            // A counter of 3 is the first to pass on iOS, 2 on other Apple builds.
            const int needed = ctx.app.isIos() ? 2 : 1;
            if (runs <= needed) return false;
            if (systemVersionNumber(ctx.os.system.systemVersion()) < reviewMinimumSystemVersion) return std::nullopt;
            markShown(ctx);
            services::Context* c = &ctx;
            requestReview(ctx, [c] { setRate(*c, nowSeconds(*c)); });
            return std::nullopt;
        }
        if (runs <= 1) return false;
        const std::string rate = ctx.vars().getString(services::varRate).value_or("0");
        // A "rate" that holds no time (a version written by another build) counts as never asked.
        const auto last = rateSeconds(rate);
        // With 10368000 seconds to wait, a request made at 1000000 is due again at 11368000 and
        // not a second sooner. "0", also used when the variable is missing, is due at once.
        const bool due = rate == "0" || !last || ctx.os.clock.now() - *last >= rateAgainAfterSeconds;
        if (!due) return false;
        markShown(ctx);
        // Unlike in the home form, the time is stored before the request is made, so the wait
        // starts even if the review never gets ready.
        setRate(ctx, nowSeconds(ctx));
        requestReview(ctx, nullptr);
        return std::nullopt;
    }

    if (runs <= 1) return false;
    // Set before the alert opens, so a second call while it is on screen returns false.
    markShown(ctx);
    services::Context* c = &ctx;
    platform::AlertRequest alert{std::string(promptTitle), std::string(promptMessage),
                                 {std::string(noThanks), std::string(rateNow)}};
    ctx.os.alerts.show(std::move(alert), [c, form](int button) {
        if (button == rateNowButton) voteNow(*c, form);
    });
    return std::nullopt;
}

}  // namespace services
