// velmora-scrape: fills a quote database from saved pages of quote sites, or renumbers id2 of
// the developer database.

#include "tools/content_db/command_line.h"
#include "tools/content_db/interrupt.h"
#include "tools/content_db/working_copy.h"
#include "tools/scrape/renumber.h"
#include "tools/scrape/scrape_run.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <map>

using namespace tools::scrape;
namespace content = tools::content;

namespace {
constexpr std::string_view program = "velmora-scrape";

// Only prints and hands back the exit code; the caller has to return it to end the program.
int usageError(const std::string& message) {
    fmt::print(stderr, "{}: {}\nRun with --help for more information.\n", program, message);
    return content::usageExitCode;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Reads saved quote pages into tabla: a new row with the category column set to 2, or the column "
                 "set on the row that already holds the phrase. The whole run is one transaction: a failed, "
                 "interrupted (Ctrl-C) or dry run leaves the database as it was."};
    // CLI11 keeps references to these variables and fills them while parsing, so they must outlive
    // the parse. Their defaults have to be set before add_option, because capture_default_str
    // copies the current value into the help text.
    ScrapeOptions o;
    // The keys must match the IsMember list of --format: a letter accepted there but absent here
    // would make formats.at throw.
    const std::map<std::string, Format> formats{
        {"A", Format::A}, {"B", Format::B}, {"C", Format::C}, {"D", Format::D}, {"E", Format::E}};
    std::string resources = content::defaultResourceDir().string();
    std::string dataDir = content::defaultDataDir().string();
    std::string pagesDir;
    std::string formatName = "A";
    bool quiet = false;
    cli.add_option("--format", formatName, "page layout A|B|C|D|E (A to D write the app's working copy, E "
                                           "\"phrases.db\" at the top of --resources)")
        ->check(CLI::IsMember({"A", "B", "C", "D", "E"}))
        ->capture_default_str();
    cli.add_option("--resources", resources, "the folder holding assets/ and the developer folder; required to "
                                             "write in it (format E, --renumber)")
        ->capture_default_str();
    cli.add_option("--data-dir", dataDir, "the app's data folder (A to D); the run writes its working copy "
                                          "<data-dir>/support/phrases.db, which must exist")
        ->capture_default_str();
    // The optional settings stay empty unless given, which lets the run choose the default of the
    // format. That default cannot be captured here, since the format is not known until the whole
    // line has been parsed.
    cli.add_option("--title", o.title, "page title (A to D; default per format: Superação, Frases de Desculpas, "
                                       "Frases de Auto-Confiança, sonhos)");
    cli.add_option("--pages", o.pages, "number of saved pages of the title (A to D; default 1, 4, 4, 15)")
        ->check(content::wholeNumberFrom(1, 10000));
    // runScrape checks the same range again and the database must have the column, so a wider
    // range has to be changed in both places.
    cli.add_option("--column", o.column, "category column N to set to 2 (default 27, 38, 23, 32, 45)")
        ->check(content::wholeNumberFrom(1, 45));
    cli.add_option("--file", o.files, "saved page of format E, repeatable (default \"Velmora Aforismi.html\")");
    cli.add_option("--variant", o.variant, "markers of format E, 1 or 2")->check(CLI::IsMember({1, 2}))->capture_default_str();
    cli.add_option("--ending", o.ending, "file-name ending after the page number (A, B), or the file-name pattern "
                                         "holding \"categoria\" and \"página\" (D)");
    cli.add_option("--pages-dir", pagesDir, "read the pages from this folder instead of the format's own");
    cli.add_flag("--renumber", o.renumber, "instead of scraping, number id2 of <resources>/assets/database/"
                                           "phrases1.db in stored order");
    cli.add_flag("--dry-run", o.dryRun, "do the whole run and report it, then roll it back: nothing is written");
    cli.add_flag("--quiet,-q", quiet, "print only the summary, warnings and errors");
    // The folder name and the file names come from the constants and functions the run itself
    // uses, so this part of the help follows a change to them.
    cli.footer(fmt::format("Pages are read from <resources>/assets/database (A, D), <resources>/tools/no_incluir/{} "
                           "(B, C) or <resources>/CITAS (E), unless --pages-dir is given. Built-in file names:\n{}"
                           "Exit status: 0 done, 1 the run failed or some quote could not be stored (the rest is "
                           "saved), 2 a usage error, 130 interrupted (nothing saved).",
                           developerSite, builtInEndings()));
    // A returned code ends the program here, before any option is interpreted.
    if (const auto code = content::parseCommandLine(cli, argc, argv)) return *code;

    o.format = formats.at(formatName);
    // Options are judged by whether they were typed, not by their values: --format and --data-dir
    // hold a default in every run. The names must agree with the applicability table, and
    // cli.count throws for an option not defined above. The order of this list decides which
    // refusal is reported: --renumber --column 3 --title x complains about --title.
    std::vector<std::string> given;
    for (const auto* name : {"--format", "--data-dir", "--title", "--pages", "--column", "--file", "--variant",
                             "--ending", "--pages-dir"})
        if (cli.count(name) != 0) given.emplace_back(name);
    // This comes before the check on --resources, so an option that does not fit is reported
    // first, and both come before any database is opened.
    if (const auto refused = inapplicableOption(o.format, o.renumber, given); !refused.empty())
        return usageError(refused);
    // The defaults point at this source tree: its own databases are written only when asked by name.
    if ((o.renumber || o.format == Format::E) && cli.count("--resources") == 0)
        return usageError(fmt::format("{} writes {} in the resources; give --resources DIR to say which (the "
                                      "default, {}, is this source tree)",
                                      o.renumber ? "--renumber" : "format E",
                                      o.renumber ? std::string(renumberDatabase) : std::string("phrases.db"),
                                      resources));
    o.resources = resources;
    o.dataDir = dataDir;
    // Left absent when empty, because a present but empty path would replace the format's own
    // folder.
    if (!pagesDir.empty()) o.pagesDir = pagesDir;

    // Has to exist before the run starts and lives until main returns, so it spans the whole of
    // runScrape, which polls content::interrupted() between pages and quotes.
    const content::InterruptGuard interrupts;
    const auto report = runScrape(o, content::standardOutput(program, quiet));
    // Every path of runScrape that sets a nonzero exit code also sets the error text, so this line
    // has a reason to print. With some quotes failed it follows the summary, as the others were
    // saved.
    if (report.exitCode != 0) fmt::print(stderr, "{}: {}\n", program, report.error);
    return report.exitCode;
}
