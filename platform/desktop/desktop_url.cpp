/*
 * Shows an address in a browser sheet and records what became of it. The record is made first, and
 * the sheet's callback finds it by index, which stays valid while the vector grows.
 */
#include "platform/desktop/desktop_url.h"

namespace platform::desktop {

bool DesktopUrl::open(std::string_view address) {
    const std::size_t index = m_records.size();
    m_records.push_back({std::string(address), !address.empty(), {}, false});
    if (address.empty()) return false;
    SheetView view;
    view.kind = SheetKind::Browser;
    view.address = std::string(address);
    m_sheets.show(std::move(view), [this, index](const SheetChoice& choice) {
        m_records[index].picked = choice.label;
        if (choice.label == "Apri nel browser")
            m_records[index].handedToDesktop = m_launcher.openUrl(m_records[index].address);
    });
    return true;
}

}  // namespace platform::desktop
