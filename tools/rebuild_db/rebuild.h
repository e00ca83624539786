#pragma once
// `creandoNuevaDB`: copies the quotes of the app's working copy into "phrases2.db", numbered
// afresh from 1 in source order over the rows that could be copied.

#include "platform/console.h"

#include <filesystem>
#include <string>

namespace tools::rebuild {

inline constexpr std::string_view targetName = "phrases2.db";

struct RebuildReport {
    int exitCode = 0;
    std::string error;  // set when exitCode is not 0
    int read = 0;
    int copied = 0;
    int failed = 0;
};

// `source` is the working copy; `target` must already hold `tabla` with every column written.
// Both stay as they were when either cannot be used.
RebuildReport rebuildDatabase(const std::filesystem::path& source, const std::filesystem::path& target,
                              const platform::Console& console);

}  // namespace tools::rebuild
