/*
 * Keeps its own copy of each text and passes it to the launcher.
 */
#include "platform/desktop/desktop_clipboard.h"

namespace platform::desktop {

bool DesktopClipboard::setText(std::string_view text) {
    m_text = std::string(text);
    m_launcher.setClipboardText(*m_text);
    return true;
}

}  // namespace platform::desktop
