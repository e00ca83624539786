#pragma once
// Where a service writes its diagnostic lines. Handed to each service instead of a process-wide
// logger, so that a test can read what was reported and several apps can run in one process.

#include <functional>
#include <string_view>

namespace platform {

using Console = std::function<void(std::string_view line)>;

// Writes each line to standard error.
Console standardErrorConsole();

}  // namespace platform
