#pragma once
// Opening a web address in the system's browser.

#include <string_view>

namespace platform {

class Url {
public:
    virtual ~Url() = default;
    virtual bool open(std::string_view address) = 0;  // false when it could not be opened
};

}  // namespace platform
