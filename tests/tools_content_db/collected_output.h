#pragma once
// The lines a tool run prints, kept as the programs split them: `out` for standard output, `err`
// for standard error.

#include "tools/content_db/tool_output.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace toolstest {

inline bool anyHolds(const std::vector<std::string>& lines, std::string_view text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

struct CollectedOutput {
    std::vector<std::string> out;
    std::vector<std::string> err;

    tools::content::ToolOutput output(bool quiet = false) {
        tools::content::ToolOutput o;
        o.out = [this](std::string_view line) { out.emplace_back(line); };
        o.err = [this](std::string_view line) { err.emplace_back(line); };
        o.quiet = quiet;
        return o;
    }
    bool said(std::string_view text) const { return anyHolds(out, text) || anyHolds(err, text); }
};

}  // namespace toolstest
