/*
 * Carries out share requests and keeps a record of each, refused ones included. Mail goes to the
 * launcher as a mailto: address and is finished at once; a social share opens a sheet, and its
 * record is completed later, when the sheet's callback reports the choice.
 */
#include "platform/desktop/desktop_share.h"

#include "platform/desktop/mailto.h"

namespace platform::desktop {

// Message "Hi" with links "a", "" and "b" gives "Hi\na\nb"; with an empty message the text starts
// at the first link, without a leading line break.
std::string sharedText(const ShareRequest& request) {
    std::string text = request.message;
    for (const auto& link : request.links) {
        if (link.empty()) continue;
        if (!text.empty()) text += "\n";
        text += link;
    }
    return text;
}

bool DesktopShare::canShow(ShareMode mode) {
    if (m_fails) return false;
    return mode == ShareMode::Social || mode == ShareMode::Mail;
}

bool DesktopShare::show(ShareMode mode, const ShareRequest& request) {
    ShareRecord record{mode, request, false, {}, {}};
    if (!canShow(mode)) {
        m_records.push_back(record);
        return false;
    }
    if (mode == ShareMode::Mail) {
        record.address = mailtoAddress(request.recipient, request.subject, request.body);
        // A mailto: address has no room for a file; the mail opens without it.
        if (!request.attachment.empty() && m_console)
            m_console("share: mail attachments cannot travel through a mailto: address; " +
                      request.attachment.string() + " is left out");
        record.shown = m_launcher.openUrl(record.address);
        m_records.push_back(record);
        return record.shown;
    }
    record.shown = true;
    // The callback keeps an index, not a reference: a later push_back may move the records, but
    // none is ever removed, so the index stays right.
    const std::size_t index = m_records.size();
    m_records.push_back(record);
    SheetView view;
    view.kind = SheetKind::Share;
    view.share = request;
    m_sheets.show(std::move(view), [this, index, request](const SheetChoice& choice) {
        m_records[index].picked = choice.label;
        if (choice.label == "Copia") m_clipboard.setText(sharedText(request));
    });
    return true;
}

}  // namespace platform::desktop
