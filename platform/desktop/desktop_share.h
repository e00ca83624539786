#pragma once
// Sharing from the simulator. The share sheet is the simulator's own (SystemSheets, drawn by the
// window): it shows what would be shared and records the target picked; "Copia" puts the text on
// the clipboard. The desktop has no SMS editor: that answers "cannot show", which the app handles
// with its own alert. Mail goes to the desktop's mail program through a mailto: address. With
// sharing made to fail (--share-fails) nothing can be shown, so the app's alert can be seen.
// Every request is recorded for `dump shares`.

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/desktop/desktop_clipboard.h"
#include "platform/desktop/external_launcher.h"
#include "platform/desktop/system_sheets.h"
#include "platform/share.h"

namespace platform::desktop {

struct ShareRecord {
    ShareMode mode = ShareMode::Social;
    ShareRequest request;
    bool shown = false;
    std::string address;  // the mailto: address handed to the desktop, for mail
    std::string picked;   // the share sheet's button the user pressed; empty while it is open
};

// What "Copia" puts on the clipboard: the message and the links, one a line.
std::string sharedText(const ShareRequest& request);

class DesktopShare final : public Share {
public:
    DesktopShare(ExternalLauncher& launcher, Console console, SystemSheets& sheets, DesktopClipboard& clipboard)
        : m_launcher(launcher), m_console(std::move(console)), m_sheets(sheets), m_clipboard(clipboard) {}

    bool canShow(ShareMode mode) override;
    bool show(ShareMode mode, const ShareRequest& request) override;
    const std::vector<ShareRecord>& records() const { return m_records; }

    void setFails(bool fails) { m_fails = fails; }
    bool fails() const { return m_fails; }

private:
    ExternalLauncher& m_launcher;
    Console m_console;
    SystemSheets& m_sheets;
    DesktopClipboard& m_clipboard;
    std::vector<ShareRecord> m_records;
    bool m_fails = false;
};

}  // namespace platform::desktop
