#pragma once
// Every call the app makes on the fake services, in the order made, across all services, so a
// test can check what reached the OS and in which order.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::fake {

struct Call {
    std::string service;       // "preferences", "share", ...
    std::string name;          // "write", "show", ...
    std::string detail;        // the arguments, as a dump would print them
    std::string text() const;  // "share.show social message=\"...\""
    bool operator==(const Call&) const = default;
};

class CallLog {
public:
    void record(std::string_view service, std::string_view name, std::string detail = {});
    const std::vector<Call>& calls() const { return m_calls; }
    std::vector<std::string> lines() const;
    std::vector<Call> of(std::string_view service) const;
    std::size_t count(std::string_view service, std::string_view name) const;
    void clear() { m_calls.clear(); }

private:
    std::vector<Call> m_calls;
};

}  // namespace platform::fake
