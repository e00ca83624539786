#pragma once
// The installed quote database made `times` as large, as the content tools will make it: every
// row copied times - 1 over under the next free ids (so ids still run 1..N without gaps) with
// its phrase marked "#k" (so the phrase stays unique and every search finds k times as many
// quotes). A copy that large reaches a phone by an upgrade, which installs the rows first and
// then makes the indexes as the copy is opened; so does this. scripts/perf.sh grows the
// simulator's copies by the same rule and installs them by an upgrade.

#include "services/quote_database.h"

#include <string>
#include <vector>

namespace benchsupport {

inline void growDatabase(services::QuoteDatabase& db, int times) {
    if (times <= 1) return;
    std::vector<std::string> columns;
    db.exec("PRAGMA table_info(tabla)", [&](const services::Row& row) {
        if (const auto name = row.text("name")) columns.push_back(*name);
        return true;
    });
    std::string select;
    for (const std::string& c : columns) {
        if (!select.empty()) select += ", ";
        select += c == "id" ? "id + n * m.top" : c == "phrase" ? "phrase || '#' || n" : c;
    }
    for (const char* drop : {"DROP TRIGGER IF EXISTS tabla_search_insert", "DROP TRIGGER IF EXISTS tabla_search_delete",
                             "DROP TRIGGER IF EXISTS tabla_search_update", "DROP TABLE IF EXISTS tabla_search"})
        db.exec(drop);
    db.exec("BEGIN");
    db.exec("WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < " + std::to_string(times - 1) +
            "), m(top) AS (SELECT max(id) FROM tabla) INSERT INTO tabla SELECT " + select +
            " FROM tabla, m, k WHERE tabla.id <= m.top ORDER BY n, id");
    db.exec("COMMIT");
    db.close();
    db.openDB();
}

}  // namespace benchsupport
