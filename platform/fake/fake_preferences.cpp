/*
 * Stores values in one map keyed by category and key together. Reads and writes through the
 * Preferences interface are logged first, even when they find nothing or fail, while seed and
 * category stay out of the log.
 */
#include "platform/fake/fake_preferences.h"

#include <fmt/format.h>

namespace platform::fake {

const Value* FakePreferences::find(std::string_view category, std::string_view key) const {
    const auto it = m_values.find({std::string(category), std::string(key)});
    // The pointer leads into the map, so it is valid only until that entry is erased; null means
    // no such key.
    return it == m_values.end() ? nullptr : &it->second;
}

std::optional<double> FakePreferences::number(std::string_view category, std::string_view key) {
    m_log.record("preferences", "number", fmt::format("{} {}", category, key));
    const Value* v = find(category, key);
    return v ? v->number() : std::nullopt;
}

std::optional<std::string> FakePreferences::text(std::string_view category, std::string_view key) {
    m_log.record("preferences", "text", fmt::format("{} {}", category, key));
    const Value* v = find(category, key);
    return v ? v->text() : std::nullopt;
}

bool FakePreferences::write(std::string_view category, const Record& record) {
    m_log.record("preferences", "write", fmt::format("{} {}", category, formatRecord(record)));
    if (m_writesFail) return false;
    seed(category, record);
    return true;
}

void FakePreferences::seed(std::string_view category, const Record& record) {
    // Keys missing from the record keep their values: with a=1 and b=2 stored, writing b=3 leaves
    // a=1 and b=3.
    for (const auto& [key, value] : record) m_values.insert_or_assign({std::string(category), key}, value);
}

Record FakePreferences::category(std::string_view category) const {
    Record out;
    for (const auto& [where, value] : m_values)
        if (where.first == category) out.insert_or_assign(where.second, value);
    return out;
}

}  // namespace platform::fake
