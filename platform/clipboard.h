#pragma once
// The system clipboard.

#include <string_view>

namespace platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual bool setText(std::string_view text) = 0;
};

}  // namespace platform
