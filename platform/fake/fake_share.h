#pragma once
// Sharing whose availability a test sets per mode (all available at first).

#include <map>
#include <vector>

#include "platform/fake/call_log.h"
#include "platform/share.h"

namespace platform::fake {

struct SharedItem {
    ShareMode mode = ShareMode::Social;
    ShareRequest request;
};

class FakeShare final : public Share {
public:
    explicit FakeShare(CallLog& log) : m_log(log) {}

    bool canShow(ShareMode mode) override;
    bool show(ShareMode mode, const ShareRequest& request) override;

    void setCanShow(ShareMode mode, bool can) { m_available[mode] = can; }
    const std::vector<SharedItem>& shown() const { return m_shown; }  // only those that were shown

private:
    bool available(ShareMode mode) const;

    CallLog& m_log;
    std::map<ShareMode, bool> m_available;
    std::vector<SharedItem> m_shown;
};

}  // namespace platform::fake
