/*
 * Appends calls to one vector and answers queries by scanning it, so results keep the order of
 * recording. Matching is by exact service and name; the detail text plays no part.
 */
#include "platform/fake/call_log.h"

#include <algorithm>

namespace platform::fake {

std::string Call::text() const {
    // Service share, name show and detail social give "share.show social"; an empty detail leaves
    // no trailing space.
    std::string out = service + "." + name;
    if (!detail.empty()) out += " " + detail;
    return out;
}

void CallLog::record(std::string_view service, std::string_view name, std::string detail) {
    m_calls.push_back({std::string(service), std::string(name), std::move(detail)});
}

std::vector<std::string> CallLog::lines() const {
    std::vector<std::string> out;
    for (const auto& c : m_calls) out.push_back(c.text());
    return out;
}

std::vector<Call> CallLog::of(std::string_view service) const {
    std::vector<Call> out;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(out),
                 [service](const Call& c) { return c.service == service; });
    return out;
}

std::size_t CallLog::count(std::string_view service, std::string_view name) const {
    return static_cast<std::size_t>(std::count_if(
        m_calls.begin(), m_calls.end(), [&](const Call& c) { return c.service == service && c.name == name; }));
}

}  // namespace platform::fake
