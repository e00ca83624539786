/*
 * Answers share requests from a per-mode availability table and keeps those that were shown. A
 * refused request is logged too, but not kept.
 */
#include "platform/fake/fake_share.h"

#include <fmt/format.h>

#include "platform/value.h"

namespace platform::fake {

bool FakeShare::available(ShareMode mode) const {
    const auto it = m_available.find(mode);
    // A mode without an entry counts as available.
    return it == m_available.end() || it->second;
}

bool FakeShare::canShow(ShareMode mode) {
    m_log.record("share", "canShow", std::string(shareModeName(mode)));
    return available(mode);
}

bool FakeShare::show(ShareMode mode, const ShareRequest& r) {
    std::string detail(shareModeName(mode));
    auto field = [&detail](std::string_view name, const std::string& value) {
        // Empty fields are left out, so a request with only the message Hi logs message="Hi" after
        // the mode name.
        if (!value.empty()) detail += fmt::format(" {}={}", name, quoteText(value));
    };
    field("message", r.message);
    for (const auto& link : r.links) field("link", link);
    field("recipient", r.recipient);
    field("subject", r.subject);
    field("body", r.body);
    field("attachment", r.attachment.string());
    field("type", r.mediaType);
    m_log.record("share", "show", detail);
    if (!available(mode)) return false;
    m_shown.push_back({mode, r});
    return true;
}

}  // namespace platform::fake
