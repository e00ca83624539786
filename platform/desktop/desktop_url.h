#pragma once
// Opening web addresses from the simulator: the page shows in the simulator's browser sheet
// (SystemSheets) with the address in its bar; "Apri nel browser" hands it on to the desktop's
// browser (in the window only: headless runs and tests record it), "Chiudi" closes it. Each
// address is recorded for `dump urls`.

#include <string>
#include <vector>

#include "platform/desktop/external_launcher.h"
#include "platform/desktop/system_sheets.h"
#include "platform/url.h"

namespace platform::desktop {

struct UrlRecord {
    std::string address;
    bool opened = false;
    std::string picked;              // the browser sheet's button pressed; empty while it is open
    bool handedToDesktop = false;    // "Apri nel browser" reached the desktop's browser
};

class DesktopUrl final : public Url {
public:
    DesktopUrl(ExternalLauncher& launcher, SystemSheets& sheets) : m_launcher(launcher), m_sheets(sheets) {}

    bool open(std::string_view address) override;
    const std::vector<UrlRecord>& records() const { return m_records; }

private:
    ExternalLauncher& m_launcher;
    SystemSheets& m_sheets;
    std::vector<UrlRecord> m_records;
};

}  // namespace platform::desktop
