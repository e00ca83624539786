#pragma once
// The renumbering step: `id2` of "assets/database/phrases1.db" numbers the rows in their stored
// order, and rows that share a phrase share the number of the last of them.

#include "tools/content_db/database_file.h"
#include "tools/content_db/tool_output.h"

namespace tools::scrape {

inline constexpr int renumberRows = 4639;
inline constexpr std::string_view renumberDatabase = "assets/database/phrases1.db";

struct RenumberCount {
    int read = 0;    // rows read
    int failed = 0;  // updates the database refused
    bool interrupted = false;
    std::string undone;  // the failure on which the database undid the whole transaction
};

RenumberCount renumber(content::DatabaseFile& db, int rows, const content::ToolOutput& output);

}  // namespace tools::scrape
