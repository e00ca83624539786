#pragma once
// Where a tool's lines go. What it did, quote by quote or row by row, and its closing summary go
// to standard output; warnings, failures and progress go to standard error, so that a long
// listing never hides them and a script can tell the two apart. `--quiet` keeps the summary,
// the warnings and the failures only.

#include "platform/console.h"
#include "tools/content_db/database_file.h"

#include <chrono>

#include <string_view>

namespace tools::content {

struct ToolOutput {
    platform::Console out;  // standard output in the programs
    platform::Console err;  // standard error in the programs
    bool quiet = false;

    // One step of the run (a quote, a row, a page); none when quiet.
    void step(std::string_view line) const {
        if (!quiet && out) out(line);
    }
    // The closing count of a run.
    void summary(std::string_view line) const {
        if (out) out(line);
    }
    // Something the person should look at: a missing page, a repaired text, a failed write.
    void warn(std::string_view line) const {
        if (err) err(line);
    }
    // How far a long run has come; none when quiet.
    void progress(std::string_view line) const {
        if (!quiet && err) err(line);
    }
};

// Opening a database for a run: a wait for another program's lock is said as a warning.
inline OpenOptions openOptionsFor(const ToolOutput& output, std::chrono::milliseconds busyTimeout,
                                  bool readOnly = false) {
    return {busyTimeout, [&output](std::string_view line) { output.warn(line); }, readOnly};
}

// Lines to stdout and stderr, each prefixed on stderr with the program's name.
ToolOutput standardOutput(std::string_view program, bool quiet);

}  // namespace tools::content
