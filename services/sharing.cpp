/*
 * Turns a recommendation of the app or a single quote into a `platform::ShareRequest` and hands it
 * to the platform. The mode name decides which fields are filled: "sms" uses the body, "mail" the
 * subject or body, and any other name the message and links. Both entry points finish in
 * `present`, which tries the facility and falls back to the failure alert, so callers get no
 * result back. The link and text helpers hold no state and can be called in any order.
 */
#include "services/sharing.h"

#include "services/context.h"
#include "services/store_config.h"

namespace services {
namespace {

constexpr std::string_view appMessage = "Consiglia Velmora";
constexpr std::string_view mailSubject = "Raccolta di Velmora";
constexpr std::string_view pictureMessage = "Condividi frasi potenti con questa fantastica app.";
constexpr std::string_view failureTitle = "Impossibile inviare il tuo messaggio.";
constexpr std::string_view socialHint = "Configura il tuo account social o controlla la tua connessione Internet.";

// An empty `mode` compares unequal to `Social`, so an unknown mode name gets the title with no
// hint, just as SMS and mail do. The button handler does nothing because the alert only informs.
void showFailure(services::Context& ctx, std::optional<platform::ShareMode> mode) {
    platform::AlertRequest alert;
    alert.title = failureTitle;
    alert.message = mode == platform::ShareMode::Social ? std::string(socialHint) : std::string();
    alert.buttons = {"OK"};
    ctx.os.alerts.show(std::move(alert), [](int) {});
}

// Shows the facility of `mode` when the platform can, else the failure alert. A mode the
// platform does not know is a facility it cannot show.
void present(services::Context& ctx, std::string_view modeName, const platform::ShareRequest& request) {
    const auto mode = platform::shareModeFromName(modeName);
    // The order matters: `*mode` may be read only once `mode` is known to be set, and `show` runs
    // only after `canShow` agrees. A `show` that returns false also falls through to the alert.
    if (mode && ctx.os.share.canShow(*mode) && ctx.os.share.show(*mode, request)) return;
    showFailure(ctx, mode);
}

}  // namespace

std::string googlePlayLink(std::string_view packageName) {
    return std::string(store::googlePlayDetailsPage) + std::string(packageName);
}

std::string appleAppLink() { return std::string(store::appleAppPage) + std::string(store::iOSAppId); }

std::string amazonProductLink() {
    return std::string(store::amazonStoreHost) + std::string(store::amazonProductPath) +
           std::string(store::amazonProductId);
}

std::string appURL(const platform::System& system) {
    if (system.platformName() == platformIos) return appleAppLink();
    return googlePlayLink(system.packageName());
}

std::string mediaTypeFor(std::string_view fileExtension) {
    // The emptiness test must come first, since `front()` on an empty view is undefined. One dot
    // at most is removed, so ".jpeg" and "jpeg" both give "image/jpeg".
    if (!fileExtension.empty() && fileExtension.front() == '.') fileExtension.remove_prefix(1);
    return "image/" + std::string(fileExtension);
}

std::string sharedQuoteText(std::string_view quoteText, std::string_view authorText, bool authorShown) {
    std::string text(quoteText);
    // Both conditions are needed: an empty author would otherwise leave a dangling "~". "Ama" by
    // "Dante" gives "Ama~Dante" when shown, "Ama" when not.
    if (!authorText.empty() && authorShown) text += "~" + std::string(authorText);
    return text;
}

void shareApp(services::Context& ctx, std::string_view mode) {
    // In the simulator the store counts as Google without asking `store()`, so an Android run
    // there never takes the Amazon link.
    const Store store = ctx.app.isSimulator ? Store::Google : ctx.app.store();
    std::string link;
    if (ctx.app.isAndroid()) link = store == Store::Amazon ? amazonProductLink() : appURL(ctx.os.system);

    platform::ShareRequest request;
    if (mode == "sms") {
        request.body = std::string(appMessage) + "\n" + link;
    } else if (mode == "mail") {
        request.subject = mailSubject;
        request.body = std::string(appMessage) + "\n" + link;
    } else {
        request.message = appMessage;
        // Off Android there is no link; an empty address is left out rather than handed to the
        // share sheet, which may refuse it.
        if (!link.empty()) request.links = {link};
    }
    present(ctx, mode, request);
}

void shareTheQuote(services::Context& ctx, ShareKind kind, std::string_view pictureName, std::string_view mode,
                   std::string_view quoteText, std::string_view authorText, bool authorShown) {
    const std::string text = sharedQuoteText(quoteText, authorText, authorShown);
    platform::ShareRequest request;
    // An SMS carries the quote as text even for `ShareKind::Picture`, so the file is not looked up
    // and a bad picture name cannot stop it.
    if (kind == ShareKind::Picture && mode != "sms") {
        // A name that would lead out of the temporary directory gives no file: nothing is shared.
        const auto picture = ctx.os.files.path(pictureName, directoryToSave);
        if (!picture) {
            // `present` is not reached on this path, so the mode name is parsed here to let the
            // alert choose its hint.
            showFailure(ctx, platform::shareModeFromName(mode));
            return;
        }
        request.attachment = *picture;
        request.mediaType = mediaTypeFor(extension);
    }

    if (mode == "sms") {
        request.body = text;
    } else if (mode == "mail") {
        // A picture mail leaves the body empty; the quote travels only in the attachment.
        if (kind == ShareKind::Text) request.body = text;
    } else if (kind == ShareKind::Text) {
        request.message = text;
    } else {
        request.message = pictureMessage;
        request.links = {googlePlayLink(ctx.os.system.packageName())};
        request.textInstead = text;
    }
    present(ctx, mode, request);
}

}  // namespace services
