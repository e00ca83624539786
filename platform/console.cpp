/*
 * Builds a console that writes by length, so a line needs no terminating null.
 */
#include "platform/console.h"

#include <cstdio>

namespace platform {

Console standardErrorConsole() {
    return [](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    };
}

}  // namespace platform
