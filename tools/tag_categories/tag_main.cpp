// velmora-tag-categories: sets the category flags of the messages 701 to 725 from their link rows.

#include "tools/content_db/working_copy.h"
#include "tools/tag_categories/tag_categories.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

int main(int argc, char** argv) {
    CLI::App cli{"Sets c<k> = 2 in mensagens for every link row (id_m, id_c = k) of mc, for the messages 701 to 725 "
                 "of assets/database/phrases.db."};
    // Set before the option is added, because capture_default_str shows the current value in the
    // help.
    std::string resources = tools::content::defaultResourceDir().string();
    cli.add_option("--resources", resources, "the folder holding assets/")->capture_default_str();
    // Returns from main on --help or a bad argument, before the database is opened.
    CLI11_PARSE(cli, argc, argv);

    // The database name is relative to the resource folder: --resources /x opens
    // /x/assets/database/phrases.db.
    const auto report = tools::tagging::tagCategories(std::filesystem::path(resources) /
                                                          std::string(tools::tagging::databaseName),
                                                      [](std::string_view line) { fmt::print("{}\n", line); });
    // Errors go to stderr, apart from the progress lines on stdout.
    if (report.exitCode != 0) fmt::print(stderr, "velmora-tag-categories: {}\n", report.error);
    return report.exitCode;
}
