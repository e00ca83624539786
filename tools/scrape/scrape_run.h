#pragma once
// One run of the scraper over its pages, or the renumbering step, inside one transaction: a run
// that stops on an error or is interrupted leaves the database as it was, and a dry run rolls
// back what it did.

#include "tools/content_db/tool_output.h"
#include "tools/scrape/scrape_config.h"

#include <string>

namespace tools::scrape {

struct ScrapeReport {
    int exitCode = 0;
    std::string error;  // set when exitCode is not 0
    int pagesRead = 0;
    int pagesMissing = 0;
    int found = 0;
    int inserted = 0;
    int tagged = 0;    // already there: the column set on the row that holds the phrase
    int refused = 0;   // already there and left as it was (format C does not tag)
    int failed = 0;    // writes the database refused for any other reason
    int skipped = 0;
    int repaired = 0;  // quotes stored with a note (text that was no UTF-8, NUL bytes, an open author)
    bool interrupted = false;
    std::string undone;  // the failure on which the database undid the whole transaction
};

ScrapeReport runScrape(const ScrapeOptions& options, const content::ToolOutput& output);

}  // namespace tools::scrape
