/*
 * Logs each attempt to set text before deciding whether it succeeds, so a failing one is still
 * recorded but leaves the earlier text in place.
 */
#pragma once
// The clipboard, holding the last text set.

#include <optional>
#include <string>

#include "platform/clipboard.h"
#include "platform/fake/call_log.h"
#include "platform/value.h"

namespace platform::fake {

class FakeClipboard final : public Clipboard {
public:
    explicit FakeClipboard(CallLog& log) : m_log(log) {}

    bool setText(std::string_view text) override {
        m_log.record("clipboard", "setText", quoteText(text));
        if (m_fails) return false;
        m_text = std::string(text);
        return true;
    }

    const std::optional<std::string>& text() const { return m_text; }
    void setFails(bool fails) { m_fails = fails; }

private:
    CallLog& m_log;
    // Empty until a set succeeds, which differs from holding an empty string.
    std::optional<std::string> m_text;
    bool m_fails = false;
};

}  // namespace platform::fake
