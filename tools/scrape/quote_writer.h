#pragma once
// Stores one scraped quote: a new row with the run's category column set to 2 or, when the
// database refuses the row because the phrase is there already, that column on the existing
// row. Scraped text reaches SQLite only as bound parameters.

#include "tools/content_db/database_file.h"

#include <string>

namespace tools::scrape {

enum class WriteOutcome {
    Inserted,
    Tagged,       // the phrase was there: its row has the column now
    AlreadyThere, // the phrase was there and the row is left as it was (format C)
    Failed,       // refused for another reason, or the follow-up failed: see `error`
};

struct WriteResult {
    WriteOutcome outcome = WriteOutcome::Inserted;
    std::string error;
};

struct QuoteWrite {
    std::string phrase;
    std::string author;         // written only when `withAuthor`
    bool withAuthor = false;    // format E keeps the author in its own column
    bool tagExisting = true;    // format C does not follow a refused insert up
};

// A refusal counts as "already there" only when a uniqueness rule refused the row and a row
// with the very same phrase exists; any other refusal (a locked or read-only file, a check or
// trigger of the table) is a failure the run must not pass over.
WriteResult writeQuote(content::DatabaseFile& db, int column, const QuoteWrite& quote);

}  // namespace tools::scrape
