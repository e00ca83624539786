// velmora-rebuild-db: copies the quotes of the app's working copy into "phrases2.db" in the
// app's documents folder, numbered afresh.

#include "tools/content_db/working_copy.h"
#include "tools/rebuild_db/rebuild.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

// Turns the command line into one call of rebuildDatabase: the options name the folders,
// appFolders resolves them to the working copy, and the report supplies the exit status. Progress
// lines go to standard output and errors to standard error, so a caller can separate the two.
int main(int argc, char** argv) {
    CLI::App cli{"Copies id, phrase, c1 to c23 and favourites of tabla in the app's working copy into the existing "
                 "tabla of phrases2.db, numbering the copied rows 1, 2, 3... in source order."};
    std::string resources = tools::content::defaultResourceDir().string();
    std::string dataDir = tools::content::defaultDataDir().string();
    std::string documents;
    cli.add_option("--resources", resources, "the folder holding assets/")->capture_default_str();
    cli.add_option("--data-dir", dataDir, "the app's data folder holding the working copy of phrases.db")
        ->capture_default_str();
    cli.add_option("--documents", documents, "folder of phrases2.db (default: the documents folder of the data dir)");
    // The macro returns from main itself on --help or a bad option, so nothing below runs then.
    CLI11_PARSE(cli, argc, argv);

    std::string error;
    const auto folders = tools::content::appFolders(resources, dataDir, error);
    // Without the folders there is no source path, so the run ends with 1 before rebuildDatabase
    // is called.
    if (!folders) {
        fmt::print(stderr, "velmora-rebuild-db: {}\n", error);
        return 1;
    }
    // --documents replaces only the folder; the file name stays targetName either way.
    const std::filesystem::path target =
        (documents.empty() ? folders->documents : std::filesystem::path(documents)) / std::string(tools::rebuild::targetName);
    const auto report = tools::rebuild::rebuildDatabase(folders->workingCopy, target,
                                                        [](std::string_view line) { fmt::print("{}\n", line); });
    if (report.exitCode != 0) fmt::print(stderr, "velmora-rebuild-db: {}\n", report.error);
    return report.exitCode;
}
