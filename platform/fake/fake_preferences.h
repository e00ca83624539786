#pragma once
// Preferences in memory, with the desktop store's rules: a value of the other type reads as
// absent, a write replaces exactly its keys, a failing write stores none of them.

#include <map>
#include <utility>

#include "platform/fake/call_log.h"
#include "platform/preferences.h"

namespace platform::fake {

class FakePreferences final : public Preferences {
public:
    explicit FakePreferences(CallLog& log) : m_log(log) {}

    std::optional<double> number(std::string_view category, std::string_view key) override;
    std::optional<std::string> text(std::string_view category, std::string_view key) override;
    bool write(std::string_view category, const Record& record) override;

    // Puts values in place as if an earlier run had written them; no call is recorded.
    void seed(std::string_view category, const Record& record);
    Record category(std::string_view category) const;
    // Forgets every value, as a store that was emptied or set aside.
    void clear() { m_values.clear(); }
    void setWritesFail(bool fail) { m_writesFail = fail; }

private:
    const Value* find(std::string_view category, std::string_view key) const;

    CallLog& m_log;
    std::map<std::pair<std::string, std::string>, Value> m_values;
    bool m_writesFail = false;
};

}  // namespace platform::fake
