/*
 * Logs each address it is asked to open, then keeps it in a list if opening is allowed.
 */
#pragma once
// Opening addresses, with the answer settable (opens at first).

#include <string>
#include <vector>

#include "platform/fake/call_log.h"
#include "platform/url.h"

namespace platform::fake {

class FakeUrl final : public Url {
public:
    explicit FakeUrl(CallLog& log) : m_log(log) {}

    bool open(std::string_view address) override {
        m_log.record("url", "open", std::string(address));
        // A refused address is already in the log by now but stays out of `opened()`.
        if (!m_opens) return false;
        m_opened.emplace_back(address);
        return true;
    }

    void setOpens(bool opens) { m_opens = opens; }
    const std::vector<std::string>& opened() const { return m_opened; }

private:
    // Held by reference, so the log must outlive this object.
    CallLog& m_log;
    bool m_opens = true;
    std::vector<std::string> m_opened;
};

}  // namespace platform::fake
