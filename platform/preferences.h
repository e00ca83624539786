#pragma once
// The per-app key-value store: typed values by category and key.

#include <optional>
#include <string>
#include <string_view>

#include "platform/value.h"

namespace platform {

class Preferences {
public:
    virtual ~Preferences() = default;

    // Absent when the key was never written, or when it holds a text.
    virtual std::optional<double> number(std::string_view category, std::string_view key) = 0;
    // Absent when the key was never written, or when it holds a number.
    virtual std::optional<std::string> text(std::string_view category, std::string_view key) = 0;
    // Replaces exactly the keys of `record`, all of them or none. False when nothing was stored.
    virtual bool write(std::string_view category, const Record& record) = 0;
};

}  // namespace platform
