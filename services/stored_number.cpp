#include "services/stored_number.h"

#include <cmath>

namespace services {

namespace {
// Beyond 2^53 a double no longer holds every whole number, and no stored value of the app is
// near it; below it the conversion to an integer is always defined.
constexpr double exactLimit = 9007199254740992.0;
}  // namespace

std::optional<std::int64_t> wholeInRange(double value, std::int64_t lowest, std::int64_t highest) {
    if (!std::isfinite(value) || std::fabs(value) > exactLimit || value != std::trunc(value)) return std::nullopt;
    const auto whole = static_cast<std::int64_t>(value);
    if (whole < lowest || whole > highest) return std::nullopt;
    return whole;
}

}  // namespace services
