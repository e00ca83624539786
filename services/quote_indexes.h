#pragma once
// The indexes the app keeps in its installed copy of the quote database. A copy that lacks them
// (a first install, an upgrade, a copy rebuilt by the content tools) gets them when it is opened;
// from then on SQLite keeps them in step with every write, by whichever program makes it:
// - one partial index per category column and one on `favourites`: a set of the viewer, its
//   count and the reminder's candidates then cost the size of the set, not of the table;
// - "tabla_search", a trigram index of every phrase and author as `indexedText` gives them, with
//   three triggers on `tabla` that keep it in step: a search finds its matches without reading
//   every row (services/search_index.h turns LIKE patterns into its queries).
// Nothing here is needed for a correct answer: without the indexes every statement still runs,
// only by reading the whole table.

#include "platform/console.h"

#include <string>
#include <string_view>

namespace SQLite {
class Database;
}

namespace services {

inline constexpr std::string_view searchIndexName = "tabla_search";

// What the trigram index holds for a phrase or an author: a mark of the text's start (U+0001)
// and the text with A to Z in lower case, all else as it is, which is how LIKE compares them.
// The triggers compute the same in SQL.
std::string indexedText(std::string_view text);

struct IndexState {
    bool searchIndex = false;  // the trigram index is there, in step, and this SQLite can use it
};

// Makes what is missing (unless `mayWrite` is false: a copy read read-only is only looked at), in
// one transaction; reports and goes on without an index that cannot be made (a SQLite without
// FTS5).
IndexState ensureQuoteIndexes(SQLite::Database& db, const platform::Console& console, bool mayWrite = true);

}  // namespace services
