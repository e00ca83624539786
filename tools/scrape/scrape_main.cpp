// velmora-scrape: fills a quote database from saved pages of quote sites, or renumbers id2 of
// the developer database.

#include "tools/content_db/working_copy.h"
#include "tools/scrape/scrape_run.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <map>

using namespace tools::scrape;

// Builds one ScrapeOptions from the command line and hands it to runScrape, which does the work
// and reports back an exit code and error. Settings whose default depends on the format stay unset
// here, so that runScrape can fill them once the format is known. Paths and the format name are
// parsed as plain strings and converted after parsing.
int main(int argc, char** argv) {
    CLI::App cli{"Reads saved quote pages into tabla: a new row with the category column set to 2, or the column "
                 "set on the row that already holds the phrase."};
    ScrapeOptions o;
    o.resources = tools::content::defaultResourceDir();
    o.dataDir = tools::content::defaultDataDir();
    // The keys must match the IsMember list of --format below, or the lookup after parsing could
    // throw.
    const std::map<std::string, Format> formats{
        {"A", Format::A}, {"B", Format::B}, {"C", Format::C}, {"D", Format::D}, {"E", Format::E}};
    // Filled from the defaults before the options are added, because capture_default_str takes the
    // value held at that moment for the help text.
    std::string resources = o.resources.string();
    std::string dataDir = o.dataDir.string();
    std::string pagesDir;
    std::string formatName = "A";
    cli.add_option("--format", formatName, "page layout A|B|C|D|E (A to D write the app's working copy, E "
                                           "\"phrases.db\" at the top of the resources)")
        ->check(CLI::IsMember({"A", "B", "C", "D", "E"}))
        ->capture_default_str();
    cli.add_option("--resources", resources, "the folder holding assets/ and the developer folder")
        ->capture_default_str();
    cli.add_option("--data-dir", dataDir, "the app's data folder holding the working copy of phrases.db (A to D)")
        ->capture_default_str();
    cli.add_option("--title", o.title, "page title (A to D; default per format: Superação, Frases de Desculpas, "
                                       "Frases de Auto-Confiança, sonhos)");
    cli.add_option("--pages", o.pages, "number of saved pages of the title (A to D; default 1, 4, 4, 15)")
        ->check(CLI::NonNegativeNumber);
    // No range check at this point; runScrape refuses a column outside 1 to 45.
    cli.add_option("--column", o.column, "category column N to set to 2, 1 to 45 (default 27, 38, 23, 32, 45)");
    cli.add_option("--file", o.files, "saved page of format E, repeatable (default \"Velmora Aforismi.html\")");
    cli.add_option("--variant", o.variant, "markers of format E, 1 or 2")->check(CLI::IsMember({1, 2}))->capture_default_str();
    cli.add_option("--ending", o.ending, "file-name ending after the page number (A, B), or the file-name pattern "
                                         "holding \"categoria\" and \"página\" (D)");
    cli.add_option("--pages-dir", pagesDir, "read the pages from this folder instead of the format's own");
    cli.add_flag("--renumber", o.renumber, "instead of scraping, number id2 of assets/database/phrases1.db in "
                                           "stored order");
    // Returns from main on --help or a bad option, so the conversions below see checked values
    // only.
    CLI11_PARSE(cli, argc, argv);
    o.format = formats.at(formatName);
    o.resources = resources;
    o.dataDir = dataDir;
    // An empty string must leave the optional unset, or the format's own folder would be replaced
    // by an empty path.
    if (!pagesDir.empty()) o.pagesDir = pagesDir;

    // Progress, including skipped quotes and missing pages, goes to standard output; only a failed
    // run writes to standard error.
    const auto report = runScrape(o, [](std::string_view line) { fmt::print("{}\n", line); });
    if (report.exitCode != 0) fmt::print(stderr, "velmora-scrape: {}\n", report.error);
    return report.exitCode;
}
