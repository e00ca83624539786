#pragma once
// The outcome of an operation that can fail: an empty error means success.

#include <string>

namespace engine {

struct Status {
    std::string error;
    bool ok() const { return error.empty(); }
    static Status success() { return {}; }
    static Status failure(std::string message) { return {std::move(message)}; }
};

}  // namespace engine
