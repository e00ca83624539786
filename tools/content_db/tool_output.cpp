/*
 * Builds the callbacks that print a tool's lines to standard output and standard error.
 */
#include "tools/content_db/tool_output.h"

#include <fmt/core.h>

#include <string>

namespace tools::content {

ToolOutput standardOutput(std::string_view program, bool quiet) {
    ToolOutput output;
    output.out = [](std::string_view line) { fmt::print("{}\n", line); };
    output.err = [name = std::string(program)](std::string_view line) {
        // Flushed first so that earlier listing lines stay ahead when both streams share a
        // destination.
        std::fflush(stdout);
        fmt::print(stderr, "{}: {}\n", name, line);
    };
    output.quiet = quiet;
    return output;
}

}  // namespace tools::content
