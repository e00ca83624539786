// The reminder categories as a stored text, split as the startup splits it: the pick statement
// is made of the app's own words and numbers only, whatever the text holds.
#include "fuzz_check.h"
#include "services/reminder_schedule.h"
#include "services/text_helpers.h"

#include <cctype>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int randomId = 1 + data[0] * 7;
    const std::string stored(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto sql = services::pickStatement(services::split(stored, ','), randomId);
    if (!sql) return 0;
    FUZZ_CHECK(sql->rfind("SELECT id, phrase FROM tabla WHERE ", 0) == 0);
    for (const char c : *sql)
        FUZZ_CHECK(std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '=' || c == ',' || c == '(' ||
                   c == ')');
    return 0;
}
