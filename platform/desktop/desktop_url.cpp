#include "platform/desktop/desktop_url.h"

namespace platform::desktop {

bool DesktopUrl::open(std::string_view address) {
    const bool opened = !address.empty() && m_launcher.openUrl(std::string(address));
    m_records.push_back({std::string(address), opened});
    return opened;
}

}  // namespace platform::desktop
