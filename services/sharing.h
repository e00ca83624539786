#pragma once
// Handing the app or a quote to the platform's share sheet, SMS or mail editor (`shareApp`,
// `shareTheQuote`), and the store links they carry.

#include "platform/files.h"
#include "platform/system.h"

#include <string>
#include <string_view>

namespace services {
struct Context;
}

namespace services {

// The picture of the quote card that the viewer shares: `fileName` + `extension`, written in
// `directoryToSave`.
inline constexpr std::string_view fileName = "share_velmora";
inline constexpr std::string_view extension = ".jpeg";
inline constexpr platform::Directory directoryToSave = platform::Directory::Temporary;

// The Google Play details page of an Android package (the `id` query is empty without one).
std::string googlePlayLink(std::string_view packageName);
// The app's page on the Apple App Store.
std::string appleAppLink();
// The app's product page on the Amazon Appstore.
std::string amazonProductLink();
// `appURL`: the Apple page on iOS, the Google Play page of the app's package elsewhere.
std::string appURL(const platform::System& system);

// "image/" and the extension without its dot: ".jpeg" gives "image/jpeg".
std::string mediaTypeFor(std::string_view fileExtension);

// The quote as it is shared: the text alone, or text "~" author when the author is shown.
std::string sharedQuoteText(std::string_view quoteText, std::string_view authorText, bool authorShown);

// Recommends the app. `mode` is "social", "sms" or "mail".
void shareApp(services::Context& ctx, std::string_view mode = "social");

enum class ShareKind { Text = 1, Picture = 2 };

// Shares one quote: as text, or as the picture `pictureName` in `directoryToSave`.
void shareTheQuote(services::Context& ctx, ShareKind kind, std::string_view pictureName, std::string_view mode,
                   std::string_view quoteText, std::string_view authorText, bool authorShown);

}  // namespace services
