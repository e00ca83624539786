#pragma once
// The renumbering step: `id2` of "assets/database/phrases1.db" numbers the rows in their stored
// order, and rows that share a phrase share the number of the last of them.

#include "tools/content_db/database_file.h"

#include "platform/console.h"

namespace tools::scrape {

inline constexpr int renumberRows = 4639;
inline constexpr std::string_view renumberDatabase = "assets/database/phrases1.db";

// Returns the number of rows read.
int renumber(content::DatabaseFile& db, int rows, const platform::Console& console);

}  // namespace tools::scrape
