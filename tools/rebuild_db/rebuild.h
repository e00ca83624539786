#pragma once
// `creandoNuevaDB`: copies the quotes of the app's working copy into "phrases2.db", numbered
// afresh from 1 in source order over the rows that could be copied.

#include "tools/content_db/database_file.h"
#include "tools/content_db/tool_output.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace tools::rebuild {

inline constexpr std::string_view targetName = "phrases2.db";

struct RebuildOptions {
    bool dryRun = false;  // the whole copy, then its transaction rolled back
    std::chrono::milliseconds busyTimeout = content::defaultBusyTimeout;
};

struct RebuildReport {
    int exitCode = 0;
    std::string error;  // set when exitCode is not 0
    int read = 0;
    int copied = 0;
    int failed = 0;
    bool interrupted = false;
};

// `source` is the working copy; `target` must already hold `tabla` with every column written.
// Both stay as they were when either cannot be used. A row the target refuses is reported and
// skipped, and the rows copied are kept, but the run then ends with exit code 1.
RebuildReport rebuildDatabase(const std::filesystem::path& source, const std::filesystem::path& target,
                              const content::ToolOutput& output, const RebuildOptions& options = {});

}  // namespace tools::rebuild
