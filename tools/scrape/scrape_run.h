#pragma once
// One run of the scraper over its pages, or the renumbering step, inside one transaction: a run
// that stops on an error leaves the database as it was.

#include "tools/scrape/scrape_config.h"

#include "platform/console.h"

#include <string>

namespace tools::scrape {

struct ScrapeReport {
    int exitCode = 0;
    std::string error;  // set when exitCode is not 0
    int pagesRead = 0;
    int pagesMissing = 0;
    int found = 0;
    int inserted = 0;
    int tagged = 0;
    int refused = 0;
    int skipped = 0;
};

ScrapeReport runScrape(const ScrapeOptions& options, const platform::Console& console);

}  // namespace tools::scrape
