#pragma once
// Sharing from the simulator. The desktop has no share sheet and no SMS editor: those answer
// "cannot show", which the app handles with its own alert. Mail goes to the desktop's mail
// program through a mailto: address. Every request is recorded for `dump shares`.

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/desktop/external_launcher.h"
#include "platform/share.h"

namespace platform::desktop {

struct ShareRecord {
    ShareMode mode = ShareMode::Social;
    ShareRequest request;
    bool shown = false;
    std::string address;  // the mailto: address handed to the desktop, for mail
};

class DesktopShare final : public Share {
public:
    DesktopShare(ExternalLauncher& launcher, Console console) : m_launcher(launcher), m_console(std::move(console)) {}

    bool canShow(ShareMode mode) override { return mode == ShareMode::Mail; }
    bool show(ShareMode mode, const ShareRequest& request) override;
    const std::vector<ShareRecord>& records() const { return m_records; }

private:
    ExternalLauncher& m_launcher;
    Console m_console;
    std::vector<ShareRecord> m_records;
};

}  // namespace platform::desktop
