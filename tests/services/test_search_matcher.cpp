// The search on the shipped collection against the query language read straight from its rules
// (like_matcher.h): the count and every page agree for a table of queries and for the words of the
// collection itself, through the search index where it serves and by reading the table where it
// cannot; and they still agree after other programs have added, changed, renumbered and removed
// quotes.
#include "like_matcher.h"

#include "services/search_statements.h"

#include "platform/directory_files.h"

#include "tests/support/process_temp_dir.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

using namespace services;
namespace fs = std::filesystem;

namespace {

// Each test works on its own installed copy of the collection, in a directory named after the
// test, so the changes one test makes cannot reach another. The rows kept in memory are the
// reference: expected() applies the rules to them, and agree() compares that with what the
// database returns.
class SearchMatcher : public testing::Test {
protected:
    void SetUp() override {
        data = fs::path(testsupport::processTempDir()) /
               ("search_matcher_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Leftovers of an earlier run would otherwise be taken for this test's data; the
        // installation below is expected to report a fresh copy.
        fs::remove_all(data);
        files = std::make_unique<platform::DirectoryFiles>(VELMORA_TEST_RESOURCE_DIR, data);
        modules = std::make_unique<MyModules>(*files, platform::Console{});
        ASSERT_EQ(modules->database.install(), CopyResult::Copied);
        ASSERT_TRUE(modules->database.hasSearchIndex());
        readRows();
    }
    void TearDown() override {
        // The modules go first, and their database with them, so that the directory is not deleted
        // under an object still using it.
        modules.reset();
        fs::remove_all(data);
    }
    // This is a snapshot, so it has to be taken again after every change to the table; otherwise
    // expected() answers from the old rows. A null author stays null, while a null phrase becomes
    // an empty text. The order by id is also the order in which expected() lists its ids.
    void readRows() {
        rows.clear();
        modules->database.exec("SELECT id, phrase, author FROM tabla ORDER BY id", [&](const Row& row) {
            searchtest::Row r{*row.integer(0), searchtest::folded(row.text(1).value_or("")), std::nullopt};
            if (const auto a = row.text(2)) r.author = searchtest::folded(*a);
            rows.push_back(std::move(r));
            return true;
        });
    }
    std::vector<std::int64_t> expected(const std::string& text) const {
        std::vector<std::int64_t> out;
        for (const auto& r : rows)
            if (searchtest::matches(r, text).value_or(false)) out.push_back(r.id);
        return out;
    }
    // The count and the ids of every page (or of the first and last only), as the app gives them.
    std::pair<int, std::vector<std::int64_t>> found(const SearchCondition& condition, bool everyPage) {
        // The number of pages follows from the count, so a wrong count also shows up as missing or
        // surplus ids.
        const int count = countMatches(*modules, condition);
        std::vector<std::int64_t> ids;
        const int pages = searchPages(count);
        for (int p = 1; p <= pages; ++p) {
            // When there is one page, or two, nothing is skipped, and a single page is read just
            // once.
            if (!everyPage && p != 1 && p != pages) continue;
            const auto page = readMatchPage(*modules, condition, p);
            EXPECT_TRUE(page) << "page " << p;
            // The failure is already recorded; leaving the loop avoids reading a page that is not
            // there.
            if (!page) break;
            for (const auto& q : *page) ids.push_back(q.id);
        }
        return {count, ids};
    }
    // Cuts the expected ids in the same way as found() does when it skips the middle pages. Pages
    // count from 1: the id at index searchPageSize is the first of page 2.
    static std::vector<std::int64_t> firstAndLastPages(const std::vector<std::int64_t>& all) {
        const int pages = searchPages(static_cast<int>(all.size()));
        std::vector<std::int64_t> out;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const int page = static_cast<int>(i) / searchPageSize + 1;
            if (page == 1 || page == pages) out.push_back(all[i]);
        }
        return out;
    }
    // Through the index where the builder found it can serve, and by reading the table.
    void agree(const std::string& text, bool everyPage = true) {
        SCOPED_TRACE("query: " + text);
        const auto built = buildSearchQuery(text);
        // A fatal check leaves this helper only, so a caller's loop goes on with its next query.
        ASSERT_TRUE(built.condition);
        const auto want = expected(text);
        const auto pages = everyPage ? want : firstAndLastPages(want);
        // The copy keeps the same SQL and parameters and loses just the filter, so a difference
        // between the two runs can come only from the index.
        SearchCondition scan = *built.condition;
        scan.index.reset();
        // The cast gives both pointers the same type, as the braced list needs: the condition in
        // the const result is const, the copy is not.
        for (const SearchCondition* c : {&built.condition.value(), static_cast<const SearchCondition*>(&scan)}) {
            const auto [count, ids] = found(*c, everyPage);
            EXPECT_EQ(count, static_cast<int>(want.size())) << (c->index ? "with the index" : "reading the table");
            EXPECT_EQ(ids, pages) << (c->index ? "with the index" : "reading the table");
        }
    }

    fs::path data;
    std::unique_ptr<platform::DirectoryFiles> files;
    std::unique_ptr<MyModules> modules;
    std::vector<searchtest::Row> rows;
};

// Besides ordinary words, the table holds texts that mean something to one of the layers below:
// LIKE wildcards, SQL fragments, and the index's own syntax, such as ^vita or NEAR(vita). Typed by
// a user they must count as search text, with % and _ alone keeping their LIKE meaning.
const char* const queries[] = {
    "amo", "vita", "Amore", "VITA", "è", "È", "di", "a", "e", "la vita", "tutta la vita", "  vita  ", "fiume.",
    "\"vita\"", "\"e\"", "\"è\"", "\"la\"", "\"\"", "\"", "\"vita", "vita\"", "\"amore\"|\"vita\"",
    "author:Oscar", "author:Wil", "author:", "author:a", "author:Se", "Author:Oscar", "author:Wilde",
    "amore|odiare", "vita|author:Seneca", "vita|author:S", "author:Seneca|vita", "a|author:e", "amore|", "|amore",
    "amore|odiare|vita", "vita | morte", "d’amore", "l'amore", "l’", "vit%", "v_ta", "50%", "%", "_", "%amore",
    "amo_e", "a%e", "\"vit_\"", "\"v%\"", "vita|author:S_neca", "x'); DROP TABLE tabla; --", "' OR '1'='1",
    "\" OR 1=1 --\"", "vi\"ta", "“amore”", "«vita»", "“vita", "«»", "{phrase} : vita", "^vita", "vita*",
    "NEAR(vita)", "ita", "ità", "città", "zzzz",
};

TEST_F(SearchMatcher, ATableOfQueriesFindsWhatTheRulesSay) {
    for (const char* q : queries) agree(q);
}

TEST_F(SearchMatcher, EveryKindOfTermOfTheCollectionsOwnWordsFindsWhatTheRulesSay) {
    // Sets drop repeated words and keep the rest sorted, so the samples taken below are the same
    // on every run over the same collection.
    std::set<std::string> words, names;
    modules->database.exec("SELECT phrase, author FROM tabla", [&](const Row& row) {
        const std::string phrase = row.text(0).value_or("");
        // Words are cut at spaces alone, so punctuation stays attached. Two spaces in a row give
        // no empty word, and the last word ends at the size of the text, after which the position
        // passes the end and the loop stops.
        for (std::size_t at = 0; at < phrase.size();) {
            const auto end = std::min(phrase.find(' ', at), phrase.size());
            if (end > at) words.insert(phrase.substr(at, end - at));
            at = end + 1;
        }
        const std::string author = row.text(1).value_or("");
        // A name without a space is taken whole, since the search then returns npos.
        names.insert(author.substr(0, author.find(' ')));
        return true;
    });
    // Every 23rd word (some 300 of them, of every length), as each kind of term.
    int n = 0;
    for (const auto& w : words) {
        if (n++ % 23 != 0) continue;
        agree(w, false);
        agree("\"" + w + "\"", false);
        const std::string head = w.substr(0, 3);
        // Only heads made of ASCII bytes are used: cutting at three bytes could split an accented
        // letter, and toupper works on a single byte. "vita" is searched as "Vit". The words are
        // never empty, so the first byte exists.
        if (std::all_of(head.begin(), head.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            agree(std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(head[0])))) + head.substr(1),
                  false);
    }
    n = 0;
    for (const auto& a : names) {
        // The counter comes first in the condition so that it advances for skipped names too, and
        // the length is tested before the second byte is read.
        if (n++ % 5 != 0 || a.size() < 2 || static_cast<unsigned char>(a[0]) >= 0x80 ||
            static_cast<unsigned char>(a[1]) >= 0x80)
            continue;
        agree("author:" + a.substr(0, 2), false);
        agree("vita|author:" + a, false);
    }
}

TEST_F(SearchMatcher, OtherProgramsChangesKeepTheIndexInStep) {
    // The first count gives the counter something to keep, so the later calls show whether it
    // notices changes made through another connection.
    MatchCounter counter;
    const auto vita = *buildSearchQuery("vita").condition;
    const int before = counter.count(*modules, vita);
    {
        // The content tools' own connection, and their kinds of statement.
        SQLite::Database tool((data / "support/phrases.db").string(), SQLite::OPEN_READWRITE);
        // The statements touch the index in different ways: new rows with and without an author, a
        // changed phrase, a changed author, a new id, a removed row, and columns that hold no
        // searched text.
        tool.exec("INSERT INTO tabla (phrase, author, c3) VALUES ('La vita nuova', 'Dante Alighieri', 2)");
        tool.exec("INSERT INTO tabla (phrase) VALUES ('Vita senza autore.')");
        tool.exec("UPDATE tabla SET phrase = 'Una vita cambiata' WHERE id = 1");
        tool.exec("UPDATE tabla SET author = 'Oscar Vita' WHERE id = 2");
        tool.exec("UPDATE tabla SET id = 90000 WHERE id = 3");
        // The limit sits in a subquery because SQLite accepts DELETE with LIMIT only when built
        // with that option. Which row goes does not matter, as the rows are read again below.
        tool.exec("DELETE FROM tabla WHERE id IN (SELECT id FROM tabla WHERE phrase LIKE '% vita%' LIMIT 1)");
        tool.exec("UPDATE tabla SET c5 = 2, favourites = 2 WHERE id = 10");
    }
    readRows();
    EXPECT_EQ(counter.count(*modules, vita), static_cast<int>(expected("vita").size())) << "not the count kept from before";
    // The count has to differ whatever the collection holds: two new phrases match, one matching
    // row is removed, and the change to row 1 can only add a match.
    EXPECT_NE(counter.count(*modules, vita), before);
    for (const char* q : {"vita", "\"vita\"", "author:Vita", "author:Dante", "nuova", "cambiata", "Non si", "autore."})
        agree(q);
}

// Both cases run on the same database, one after the other, so each moves a row of its own. The
// replaced trigger keeps its name but watches the phrase alone and does nothing, so finding a
// trigger of that name is not enough to accept the index.
TEST_F(SearchMatcher, ACopyWithoutTheIndexOrWithAnotherShapeOfItGetsItWhenOpened) {
    const struct {
        const char* name;
        std::vector<const char*> statements;
        int movedId;
    } copies[] = {
        {"no index", {"DROP TABLE tabla_search"}, 4},
        {"a trigger of another shape",
         {"DROP TRIGGER tabla_search_update",
          "CREATE TRIGGER tabla_search_update AFTER UPDATE OF phrase ON tabla BEGIN SELECT 1; END"},
         5},
    };
    for (const auto& copy : copies) {
        SCOPED_TRACE(copy.name);
        for (const char* statement : copy.statements) ASSERT_EQ(modules->database.exec(statement), 0) << statement;
        // The repair happens on opening, so the database has to be closed and opened again before
        // the index is checked.
        modules->database.close();
        modules->database.openDB();
        EXPECT_TRUE(modules->database.hasSearchIndex());
        {
            SQLite::Database tool((data / "support/phrases.db").string(), SQLite::OPEN_READWRITE);
            // Changing the id and the phrase in one statement shows that the restored triggers
            // follow a row whose key and text move together.
            tool.exec("UPDATE tabla SET id = id + 100000, phrase = phrase || ' vita' WHERE id = " +
                      std::to_string(copy.movedId));
        }
        readRows();
        agree("vita");
        agree("author:E");
    }
}

}  // namespace
