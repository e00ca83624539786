#pragma once
// Stores one scraped quote: a new row with the run's category column set to 2 or, when the
// database refuses the row because the phrase is there already, that column on the existing
// row. Scraped text reaches SQLite only as bound parameters.

#include "tools/content_db/database_file.h"

#include <string>

namespace tools::scrape {

enum class WriteOutcome { Inserted, Tagged, Refused };

struct QuoteWrite {
    std::string phrase;
    std::string author;         // written only when `withAuthor`
    bool withAuthor = false;    // format E keeps the author in its own column
    bool tagExisting = true;    // format C does not follow a refused insert up
};

WriteOutcome writeQuote(content::DatabaseFile& db, int column, const QuoteWrite& quote);

}  // namespace tools::scrape
