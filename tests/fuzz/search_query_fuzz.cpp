// Whatever the search field holds, the condition is made of the builder's own words: what the
// user typed travels only as bound values, one "?" for each.
#include "fuzz_check.h"
#include "services/search_query.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto query = services::buildSearchQuery(text);
    if (!query.condition) return 0;
    const auto& c = *query.condition;
    FUZZ_CHECK(static_cast<std::size_t>(std::count(c.sql.begin(), c.sql.end(), '?')) == c.parameters.size());
    for (const char ch : c.sql)
        FUZZ_CHECK(std::isalnum(static_cast<unsigned char>(ch)) || ch == ' ' || ch == '?' || ch == '(' || ch == ')');
    return 0;
}
