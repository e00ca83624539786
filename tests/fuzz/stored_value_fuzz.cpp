// A stored value as the command line gives it (KEY:number=VALUE, KEY:text=VALUE) and the number
// taken as an integer the way the startup takes it: no text reaches a number it does not spell,
// and no double becomes an integer it does not hold.
#include "app/app_dumps.h"
#include "fuzz_check.h"
#include "services/stored_number.h"

#include <cmath>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string option(reinterpret_cast<const char*>(data), size);
    const auto parsed = app::parsePrefOption(option);
    if (parsed) {
        FUZZ_CHECK(!parsed->first.empty() && parsed->first.find(':') == std::string::npos);
        FUZZ_CHECK(option.compare(0, parsed->first.size(), parsed->first) == 0);
        if (const auto n = parsed->second.number()) {
            const auto whole = services::wholeInRange(*n, services::storedIntLowest, services::storedIntHighest);
            if (whole) FUZZ_CHECK(static_cast<double>(*whole) == *n);
            else FUZZ_CHECK(!std::isfinite(*n) || *n != std::trunc(*n) || std::fabs(*n) > 2147483648.0);
        }
    }
    // The raw bytes as a double too: every bit pattern, NaNs and infinities included.
    if (size >= sizeof(double)) {
        double v = 0;
        __builtin_memcpy(&v, data, sizeof v);
        if (const auto w = services::wholeInRange(v, 0, 253402300799)) FUZZ_CHECK(*w >= 0 && static_cast<double>(*w) == v);
    }
    return 0;
}
