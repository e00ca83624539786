#pragma once
// The clipboard of the simulator: the desktop's, when there is a window, and always a copy of
// the last text for `dump clipboard`.

#include <optional>
#include <string>

#include "platform/clipboard.h"
#include "platform/desktop/external_launcher.h"

namespace platform::desktop {

class DesktopClipboard final : public Clipboard {
public:
    explicit DesktopClipboard(ExternalLauncher& launcher) : m_launcher(launcher) {}

    bool setText(std::string_view text) override;
    const std::optional<std::string>& text() const { return m_text; }

private:
    ExternalLauncher& m_launcher;
    std::optional<std::string> m_text;
};

}  // namespace platform::desktop
