// velmora-tag-categories: sets the category flags of the messages 701 to 725 from their link rows.

#include "tools/content_db/command_line.h"
#include "tools/content_db/interrupt.h"
#include "tools/content_db/working_copy.h"
#include "tools/tag_categories/tag_categories.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

namespace content = tools::content;

// Exit codes come from three places: the command line parser, the missing folder check and the
// tagging run. The summary goes through the output object, failures to stderr.
int main(int argc, char** argv) {
    constexpr std::string_view program = "velmora-tag-categories";
    CLI::App cli{"Sets c<k> = 2 in mensagens for every link row (id_m, id_c = k) of mc, for the messages 701 to 725 "
                 "of <resources>/assets/database/phrases.db. The run is one transaction: an interrupted (Ctrl-C) "
                 "or dry run leaves the database as it was."};
    std::string resources;
    bool quiet = false;
    tools::tagging::TagOptions options;
    cli.add_option("--resources", resources, "the folder holding assets/database/phrases.db; required, as the "
                                             "database it names is written (this source tree's own is " +
                                                 content::defaultResourceDir().string() + ")");
    cli.add_flag("--dry-run", options.dryRun, "do the whole run and report it, then roll it back: nothing is written");
    cli.add_flag("--quiet,-q", quiet, "print only the summary, warnings and errors");
    cli.footer("Exit status: 0 done, 1 the run failed or some flag could not be set (the rest is saved), 2 a usage "
               "error, 130 interrupted (nothing saved).");
    // A held value means the program ends here with that code, before any database path is built.
    if (const auto code = content::parseCommandLine(cli, argc, argv)) return *code;
    // There is no fallback to the default folder: that path appears only in the help text, and
    // leaving the option out ends the run with the usage code.
    if (cli.count("--resources") == 0) {
        fmt::print(stderr,
                   "{}: give --resources DIR: the run writes DIR/{} (the default would be this source tree's own "
                   "database)\nRun with --help for more information.\n",
                   program, tools::tagging::databaseName);
        return content::usageExitCode;
    }

    // Named, so that it lives until main returns and spans the whole run; an unnamed temporary
    // would be destroyed before tagging began.
    const content::InterruptGuard interrupts;
    // With --resources /tmp/app the path is /tmp/app/assets/database/phrases.db. No option sets
    // busyTimeout, so it keeps its default.
    const auto report = tools::tagging::tagCategories(std::filesystem::path(resources) /
                                                          std::string(tools::tagging::databaseName),
                                                      content::standardOutput(program, quiet), options);
    // The error text is filled only for a nonzero code, and it is printed under --quiet too.
    if (report.exitCode != 0) fmt::print(stderr, "{}: {}\n", program, report.error);
    return report.exitCode;
}
