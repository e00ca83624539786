#pragma once
// Asking the user to rate the app: the rate action of the home menu ("Valuta App") and the
// prompt `checkToShowRateWindow` in its two forms, the home screen's and the viewer's.
//
// At most one prompt or system review request is started per run, whichever screen asks: the
// run flag `isRateWindowShowed` (a scene variable, so it lives exactly as long as the process)
// is set when one starts and never cleared. "rate" is the scene variable the settings record
// saves: "0" until the user is taken to rate; then, on Apple builds, the time of the last review
// request in seconds; elsewhere the app's version at the time.

#include "platform/store.h"

#include <optional>
#include <string>
#include <string_view>

namespace services {
struct Context;
}

namespace services {

inline constexpr const char* varIsRateWindowShowed = "isRateWindowShowed";
// The review request exists from iOS 10.3 on.
inline constexpr double reviewMinimumSystemVersion = 10.3;
// The viewer asks again on Apple builds once this long has passed since the last request.
inline constexpr std::int64_t rateAgainAfterSeconds = 10368000;  // 120 days

// The system version as the rate rules read it: its first four characters as a number, 0 when
// they are none ("17.2.1" gives 17.2, "9.3.5" gives 0: "9.3." is no number).
double systemVersionNumber(std::string_view systemVersion);

// What the rating page and the store are given to find the app.
platform::StoreProduct appStoreProduct(const services::Context& ctx);

bool isRateWindowShowed(services::Context& ctx);

// The home menu's "Valuta App".
void rateApp(services::Context& ctx);

enum class RateForm { Home, Viewer };

// false when it starts nothing because a prompt already ran in this run or a condition on the
// run counter (or, in the viewer form, on "rate") fails; nothing otherwise.
std::optional<bool> checkToShowRateWindow(services::Context& ctx, RateForm form = RateForm::Home);

}  // namespace services
