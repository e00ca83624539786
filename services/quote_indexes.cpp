#include "services/quote_indexes.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

#include <map>
#include <vector>

namespace services {
namespace {

// The text the trigram index holds for `value`. A blob is left out: LIKE never matches one here.
std::string indexed(std::string_view value) {
    return fmt::format("CASE WHEN typeof({0}) = 'blob' THEN NULL ELSE char(1) || lower({0}) END", value);
}

std::string insertRow(std::string_view row) {
    return fmt::format("INSERT INTO tabla_search(rowid, phrase, author) VALUES ({0}.id, {1}, {2});", row,
                       indexed(std::string(row) + ".phrase"), indexed(std::string(row) + ".author"));
}

// Name and statement of every object of the search index, as sqlite_master keeps them. An object
// whose text differs (an older shape) is made again, with the rest.
std::vector<std::pair<std::string, std::string>> searchObjects() {
    return {
        {"tabla_search",
         "CREATE VIRTUAL TABLE tabla_search USING fts5(phrase, author, tokenize = 'trigram case_sensitive 1', "
         "columnsize = 0)"},
        {"tabla_search_insert", "CREATE TRIGGER tabla_search_insert AFTER INSERT ON tabla BEGIN " + insertRow("new") +
                                    " END"},
        {"tabla_search_delete",
         "CREATE TRIGGER tabla_search_delete AFTER DELETE ON tabla BEGIN DELETE FROM tabla_search WHERE rowid = "
         "old.id; END"},
        // A changed favourite or category leaves the index alone.
        {"tabla_search_update", "CREATE TRIGGER tabla_search_update AFTER UPDATE OF id, phrase, author ON tabla BEGIN "
                                "DELETE FROM tabla_search WHERE rowid = old.id; " +
                                    insertRow("new") + " END"},
    };
}

std::map<std::string, std::string> schema(SQLite::Database& db) {
    std::map<std::string, std::string> out;
    SQLite::Statement rows(db, "SELECT name, sql FROM sqlite_master WHERE sql IS NOT NULL");
    while (rows.executeStep()) out[rows.getColumn(0).getString()] = rows.getColumn(1).getString();
    return out;
}

std::vector<std::pair<std::string, std::string>> setIndexes(SQLite::Database& db) {
    std::vector<std::pair<std::string, std::string>> out;
    SQLite::Statement columns(db, "SELECT name FROM pragma_table_info('tabla')");
    while (columns.executeStep()) {
        const std::string name = columns.getColumn(0).getString();
        const bool category = name.size() > 1 && name[0] == 'c' &&
                              name.find_first_not_of("0123456789", 1) == std::string::npos && name[1] != '0';
        if (category)
            out.emplace_back("tabla_" + name, fmt::format("CREATE INDEX tabla_{0} ON tabla(id) WHERE {0}=2", name));
        else if (name == "favourites")
            out.emplace_back("tabla_favourites", "CREATE INDEX tabla_favourites ON tabla(favourites)");
    }
    return out;
}

bool allThere(const std::map<std::string, std::string>& have, const std::vector<std::pair<std::string, std::string>>& want) {
    for (const auto& [name, sql] : want) {
        const auto it = have.find(name);
        if (it == have.end() || it->second != sql) return false;
    }
    return true;
}

// The index answers for LIKE only where LIKE folds A to Z alone and never matches a blob, as
// the index's text assumes; a SQLite built otherwise searches by reading the table.
bool likeAsIndexed(SQLite::Database& db) {
    SQLite::Statement probe(db, "SELECT 'A' LIKE 'a', 'É' LIKE 'é', lower('É') = 'É', x'61' LIKE 'a'");
    return probe.executeStep() && probe.getColumn(0).getInt() == 1 && probe.getColumn(1).getInt() == 0 &&
           probe.getColumn(2).getInt() == 1 && probe.getColumn(3).getInt() == 0;
}

void makeSetIndexes(SQLite::Database& db, const std::map<std::string, std::string>& have,
                    const std::vector<std::pair<std::string, std::string>>& want) {
    for (const auto& [name, sql] : want) {
        const auto it = have.find(name);
        if (it != have.end() && it->second == sql) continue;
        if (it != have.end()) db.exec("DROP INDEX \"" + name + "\"");
        db.exec(sql);
    }
}

void makeSearchIndex(SQLite::Database& db, const std::map<std::string, std::string>& have) {
    for (const char* trigger : {"tabla_search_insert", "tabla_search_delete", "tabla_search_update"})
        if (have.count(trigger)) db.exec(fmt::format("DROP TRIGGER \"{}\"", trigger));
    if (have.count("tabla_search")) db.exec("DROP TABLE tabla_search");
    for (const auto& [name, sql] : searchObjects()) db.exec(sql);
    db.exec("INSERT INTO tabla_search(rowid, phrase, author) SELECT id, " + indexed("phrase") + ", " +
            indexed("author") + " FROM tabla");
    // One segment, as a query reads it fastest.
    db.exec("INSERT INTO tabla_search(tabla_search) VALUES('optimize')");
}

}  // namespace

std::string indexedText(std::string_view text) {
    std::string out = "\x01";
    out.reserve(text.size() + 1);
    for (const char ch : text) out += ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
    return out;
}

IndexState ensureQuoteIndexes(SQLite::Database& db, const platform::Console& console, bool mayWrite) {
    const auto say = [&](const std::string& line) {
        if (console) console(line);
    };
    IndexState state;
    try {
        if (!db.tableExists("tabla")) return state;
        const auto have = schema(db);
        const auto sets = setIndexes(db);
        const bool setsThere = allThere(have, sets), searchThere = allThere(have, searchObjects());
        if (mayWrite && (!setsThere || !searchThere)) {
            // One transaction, one write to the disk; the search index apart, as a SQLite without
            // FTS5 cannot make it and the others are still worth having.
            SQLite::Transaction tx(db);
            if (!setsThere) {
                makeSetIndexes(db, have, sets);
                say("database: made the indexes of the categories and favourites");
            }
            if (!searchThere) {
                try {
                    db.exec("SAVEPOINT search_index");
                    makeSearchIndex(db, have);
                    db.exec("RELEASE search_index");
                    say("database: made the search index");
                } catch (const std::exception& e) {
                    db.exec("ROLLBACK TO search_index");
                    db.exec("RELEASE search_index");
                    say(fmt::format("database: cannot make the search index: {}", e.what()));
                }
            }
            tx.commit();
        }
        state.searchIndex = allThere(schema(db), searchObjects()) && likeAsIndexed(db);
    } catch (const std::exception& e) {
        say(fmt::format("database: cannot make the indexes: {}", e.what()));
        state.searchIndex = false;
    }
    return state;
}

}  // namespace services
