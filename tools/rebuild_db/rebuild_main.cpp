// velmora-rebuild-db: copies the quotes of the app's working copy into "phrases2.db" in the
// app's documents folder, numbered afresh.

#include "tools/content_db/command_line.h"
#include "tools/content_db/interrupt.h"
#include "tools/content_db/working_copy.h"
#include "tools/rebuild_db/rebuild.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

namespace content = tools::content;

int main(int argc, char** argv) {
    constexpr std::string_view program = "velmora-rebuild-db";
    CLI::App cli{"Copies id, phrase, c1 to c23 and favourites of tabla in the app's working copy "
                 "<data-dir>/support/phrases.db into the existing tabla of phrases2.db, numbering the copied rows "
                 "1, 2, 3... in source order. The copy is one transaction: an interrupted (Ctrl-C) or dry run "
                 "leaves phrases2.db as it was."};
    std::string resources = content::defaultResourceDir().string();
    std::string dataDir = content::defaultDataDir().string();
    std::string documents;
    bool quiet = false;
    tools::rebuild::RebuildOptions options;
    cli.add_option("--resources", resources, "the folder holding assets/ (nothing is read from it: the working "
                                             "copy is found through --data-dir)")
        ->capture_default_str();
    cli.add_option("--data-dir", dataDir, "the app's data folder; its working copy <data-dir>/support/phrases.db "
                                          "must exist")
        ->capture_default_str();
    cli.add_option("--documents", documents, "folder of phrases2.db (default: <data-dir>/documents)");
    cli.add_flag("--dry-run", options.dryRun, "do the whole copy and report it, then roll it back: nothing is written");
    cli.add_flag("--quiet,-q", quiet, "print only the summary, warnings and errors");
    cli.footer("Exit status: 0 done, 1 the run failed or some row could not be copied (the rows copied are saved), "
               "2 a usage error, 130 interrupted (nothing saved).");
    if (const auto code = content::parseCommandLine(cli, argc, argv)) return *code;

    std::string error;
    const auto folders = content::appFolders(dataDir, error);
    if (!folders) {
        fmt::print(stderr, "{}: {}\n", program, error);
        return 1;
    }
    const std::filesystem::path target =
        (documents.empty() ? folders->documents : std::filesystem::path(documents)) / std::string(tools::rebuild::targetName);
    const content::InterruptGuard interrupts;
    const auto report = tools::rebuild::rebuildDatabase(folders->workingCopy, target,
                                                        content::standardOutput(program, quiet), options);
    if (report.exitCode != 0) fmt::print(stderr, "{}: {}\n", program, report.error);
    return report.exitCode;
}
