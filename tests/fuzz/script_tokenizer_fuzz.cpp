// Any script line: tokens lie inside the line, in order, and never overlap.
#include "fuzz_check.h"
#include "simulator/script/tokenizer.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto tokens = simulator::tokenize(line, &error);
    if (!tokens) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    std::size_t last = 0;
    for (const auto& t : *tokens) {
        FUZZ_CHECK(t.begin >= last && t.begin < t.end && t.end <= line.size());
        FUZZ_CHECK(t.text.size() <= t.end - t.begin);
        last = t.end;
    }
    return 0;
}
