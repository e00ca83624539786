/*
 * Carries out the app's requests for addresses, sharing, copying and saving pictures through the
 * browser calls. Sharing falls back in steps: the share sheet with the picture, the sheet with
 * text alone, then the clipboard. In the last two cases say() tells the person what happened
 * instead, and show() still returns true.
 */
#include "platform/web/web_services.h"

#include "platform/desktop/mailto.h"
#include "platform/web/browser_calls.h"

#include <fmt/format.h>

namespace platform::web {

bool WebUrl::open(std::string_view address) { return !address.empty() && openWindow(std::string(address)); }

bool WebShare::canShow(ShareMode mode) { return mode == ShareMode::Mail || mode == ShareMode::Social; }

bool WebShare::show(ShareMode mode, const ShareRequest& request) {
    if (mode == ShareMode::Mail)  // a mailto: address has no room for the attachment
        return m_url.open(desktop::mailtoAddress(request.recipient, request.subject, request.body));
    if (mode != ShareMode::Social) return false;
    std::string text = request.message;
    // The line break goes only between parts: "Hi" with link "u" gives "Hi\nu", an empty message
    // just "u".
    for (const auto& link : request.links) text += (text.empty() ? "" : "\n") + link;
    switch (share(text, request.attachment.string(), request.mediaType, request.textInstead)) {
        case ShareResult::Shared: return true;
        case ShareResult::SharedWithoutFile:
            say(pictureAsTextNotice);
            return true;
        case ShareResult::NoShareSheet: break;
    }
    // No share sheet (a desktop browser): the text goes to the clipboard, to be pasted anywhere;
    // for a picture, the text that stands for it.
    const bool picture = !request.attachment.empty() && !request.textInstead.empty();
    if (!writeClipboard(picture ? request.textInstead : text)) return false;
    say(copiedNotice);
    return true;
}

void WebShare::say(const std::string& text) const {
    if (m_say) m_say(text);
    else showPageNotice(text);
}

bool WebClipboard::setText(std::string_view text) { return writeClipboard(std::string(text)); }

bool WebGallery::saveImage(const std::filesystem::path& imageFile) {
    const std::string ext = imageFile.extension().string();
    // The bytes are not converted; whatever lacks these two extensions is offered as JPEG.
    const bool png = ext == ".png" || ext == ".PNG";
    // The clock counts whole seconds, so two saves within one second ask for the same name.
    const std::string name = fmt::format("velmora-{}{}", m_clock.now(), png ? ".png" : ".jpg");
    return download(imageFile.string(), name, png ? "image/png" : "image/jpeg");
}

}  // namespace platform::web
