#include "platform/desktop/desktop_share.h"

#include "platform/desktop/mailto.h"

namespace platform::desktop {

bool DesktopShare::show(ShareMode mode, const ShareRequest& request) {
    ShareRecord record{mode, request, false, {}};
    if (mode == ShareMode::Mail) {
        record.address = mailtoAddress(request.recipient, request.subject, request.body);
        // A mailto: address has no room for a file; the mail opens without it.
        if (!request.attachment.empty() && m_console)
            m_console("share: mail attachments cannot travel through a mailto: address; " +
                      request.attachment.string() + " is left out");
        record.shown = m_launcher.openUrl(record.address);
    }
    m_records.push_back(record);
    return record.shown;
}

}  // namespace platform::desktop
