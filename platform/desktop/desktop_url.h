#pragma once
// Opening web addresses from the simulator, each one recorded for `dump urls`.

#include <string>
#include <vector>

#include "platform/desktop/external_launcher.h"
#include "platform/url.h"

namespace platform::desktop {

struct UrlRecord {
    std::string address;
    bool opened = false;
};

class DesktopUrl final : public Url {
public:
    explicit DesktopUrl(ExternalLauncher& launcher) : m_launcher(launcher) {}

    bool open(std::string_view address) override;
    const std::vector<UrlRecord>& records() const { return m_records; }

private:
    ExternalLauncher& m_launcher;
    std::vector<UrlRecord> m_records;
};

}  // namespace platform::desktop
