/*
 * Checks the ids found by search against predicates in plain string code run over rows read
 * straight from the shipped database, then checks paging on small tables built for the purpose. A
 * search text goes through buildSearchQuery, and the condition it yields feeds countMatches and
 * readMatchPage, which work on a database copy that install() puts in a scratch folder. The rows
 * read from the shipped file are shared across tests, while the copy belongs to one test. Both
 * fixtures drop their modules before they delete the folder the copy lies in.
 */
#include "services/search_statements.h"

#include "platform/directory_files.h"

#include "tests/support/process_temp_dir.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

using namespace services;
namespace fs = std::filesystem;

namespace {

// Needs a running test, since the folder takes its suite and test name; that keeps two tests from
// sharing one. Whatever an interrupted run left there is removed first. The names of parameterised
// tests contain slashes, so the path can be several folders deep, and create_directories makes
// them all.
fs::path scratch(const std::string& what) {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir = fs::path(testsupport::processTempDir()) / (what + "_" + info->test_suite_name() + "_" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Keeps the order of the quotes, so comparing two id lists also checks how the rows are sorted.
std::vector<std::int64_t> ids(const std::vector<Quote>& quotes) {
    std::vector<std::int64_t> out;
    for (const auto& q : quotes) out.push_back(q.id);
    return out;
}

// --- The shipped collection, against a reading of the rules that uses no LIKE at all. ---

struct Stored {
    std::int64_t id;
    std::string phrase;
    // Empty for a NULL author, which authorName() does not match even with an empty name. An
    // author stored as empty text does match that name.
    std::optional<std::string> author;
};

// Only A to Z are folded; accented letters stay as they are.
std::string asciiLower(std::string s) {
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}
bool has(const std::string& text, const std::string& piece) {
    return asciiLower(text).find(asciiLower(piece)) != std::string::npos;
}
// rfind from position 0 can match at the very start and nowhere else. An empty piece starts any
// text, and has() finds it in any text too.
bool startsWith(const std::string& text, const std::string& piece) { return asciiLower(text).rfind(asciiLower(piece), 0) == 0; }

using Oracle = std::function<bool(const Stored&)>;
// A word begins at the start of the phrase or after a space, and the term may be just its
// beginning: "amo" matches "Ti amo" and "Amore mio" but not "ramo". An empty term matches every
// phrase.
Oracle plainWord(std::string t) {
    return [t](const Stored& q) { return startsWith(q.phrase, t) || has(q.phrase, " " + t); };
}
// The whole word must stand between spaces, open the phrase before a space, or follow a space and
// end with a full stop or with a comma and a space. So "La vita." matches vita, but "Vita." and
// "la vita!" do not. An empty word leaves the bare separators: two spaces, a leading space, " ."
// or " , ".
Oracle exactWord(std::string w) {
    return [w](const Stored& q) {
        return has(q.phrase, " " + w + " ") || startsWith(q.phrase, w + " ") || has(q.phrase, " " + w + ".") ||
               has(q.phrase, " " + w + ", ");
    };
}
// Same word-start rule as plainWord(), applied to the author. The test for NULL comes first
// because the author is dereferenced after it.
Oracle authorName(std::string a) {
    return [a](const Stored& q) { return q.author && (startsWith(*q.author, a) || has(*q.author, " " + a)); };
}
// Without this overload, || would ask whether each function holds a target and give a plain bool.
// Both operands are captured by value, so the result can outlive the temporaries it is built from.
Oracle operator||(Oracle x, Oracle y) {
    return [x, y](const Stored& q) { return x(q) || y(q); };
}
Oracle operator&&(Oracle x, Oracle y) {
    return [x, y](const Stored& q) { return x(q) && y(q); };
}

class ShippedCollection : public testing::Test {
protected:
    // Runs once for each suite built on this fixture, ShippedCollection and SearchCollection. The
    // early return keeps the second from adding the rows again, which would double every expected
    // list.
    static void SetUpTestSuite() {
        if (!stored().empty()) return;
        SQLite::Database db(std::string(VELMORA_TEST_RESOURCE_DIR) + "/assets/database/phrases.db", SQLite::OPEN_READONLY);
        // There is no ORDER BY: the order in which the rows arrive is the one expected() keeps and
        // the pages are held to.
        SQLite::Statement rows(db, "SELECT id, phrase, author FROM tabla");
        while (rows.executeStep()) {
            Stored s{rows.getColumn(0).getInt64(), rows.getColumn(1).getString(), std::nullopt};
            // Without this check a NULL author would be read as empty text and would match an
            // empty author name.
            if (!rows.getColumn(2).isNull()) s.author = rows.getColumn(2).getString();
            stored().push_back(std::move(s));
        }
    }
    static std::vector<Stored>& stored() {
        static std::vector<Stored> all;
        return all;
    }

    void SetUp() override {
        data = scratch("search_data");
        files = std::make_unique<platform::DirectoryFiles>(VELMORA_TEST_RESOURCE_DIR, data);
        modules = std::make_unique<MyModules>(*files, platform::Console{});
        // The scratch folder starts empty, so anything but Copied means the test has no database
        // of its own. A fatal failure here keeps the test body from running.
        ASSERT_EQ(modules->database.install(), CopyResult::Copied);
    }
    // The modules work on a database file inside the folder, so they are destroyed before it is
    // deleted.
    void TearDown() override {
        modules.reset();
        fs::remove_all(data);
    }

    // Gives -1 after recording a failure when the text yields no condition. No real count equals
    // that, and the test can go on.
    int count(const std::string& text) {
        const auto built = buildSearchQuery(text);
        EXPECT_TRUE(built.condition) << text;
        return built.condition ? countMatches(*modules, *built.condition) : -1;
    }
    // Every match, page after page, in the order the pages give them.
    std::vector<std::int64_t> allPages(const std::string& text) {
        const auto built = buildSearchQuery(text);
        std::vector<std::int64_t> out;
        // The count decides how many pages are read, so the list is complete only when counting
        // and paging agree: 41 matches ask for 3 pages. A page that cannot be read ends the loop
        // with what was gathered so far.
        const int pages = searchPages(countMatches(*modules, *built.condition));
        for (int p = 1; p <= pages; ++p) {
            auto page = readMatchPage(*modules, *built.condition, p);
            EXPECT_TRUE(page);
            if (!page) break;
            EXPECT_LE(page->size(), static_cast<std::size_t>(searchPageSize));
            for (auto id : ids(*page)) out.push_back(id);
        }
        return out;
    }
    static std::vector<std::int64_t> expected(const Oracle& matches) {
        std::vector<std::int64_t> out;
        for (const auto& q : stored())
            if (matches(q)) out.push_back(q.id);
        return out;
    }

    fs::path data;
    std::unique_ptr<platform::DirectoryFiles> files;
    // Built on *files and therefore declared after it: members are destroyed in reverse order.
    std::unique_ptr<MyModules> modules;
};

struct CollectionCase {
    const char* name;
    std::string query;
    Oracle matches;
};
// The cases are instantiated without a name generator, so the tests are merely numbered. This
// output is what tells which case failed.
std::ostream& operator<<(std::ostream& os, const CollectionCase& c) { return os << c.name; }

// WithParamInterface adds just the parameter. TestWithParam would bring in testing::Test a second
// time, beside the one from ShippedCollection.
class SearchCollection : public ShippedCollection, public testing::WithParamInterface<CollectionCase> {};

// Comparing whole lists catches a missing, extra, repeated or misplaced row. The count is compared
// separately because it comes from a statement of its own.
TEST_P(SearchCollection, PagesHoldExactlyTheMatchesInStoredOrder) {
    const auto& c = GetParam();
    const auto want = expected(c.matches);
    EXPECT_EQ(count(c.query), static_cast<int>(want.size()));
    EXPECT_EQ(allPages(c.query), want);
}

// A bar joins two plain or exact terms with "or", but a second part starting with author: narrows
// the first with "and". Before a bar, author: is plain text, and with a capital letter it is plain
// text anywhere. An empty part is not skipped: it matches every phrase, so "amore|" finds the
// whole collection. Spaces beside the bar belong to the terms.
INSTANTIATE_TEST_SUITE_P(
    Shipped, SearchCollection,
    testing::Values(
        CollectionCase{"PlainPrefix", "amo", plainWord("amo")},
        CollectionCase{"PlainCommonWord", "vita", plainWord("vita")},
        CollectionCase{"CapitalAsciiMatchesLowerCase", "Amore", plainWord("amore")},
        CollectionCase{"LowerAccentedLetter", "è", plainWord("è")},
        CollectionCase{"CapitalAccentedLetterIsAnotherLetter", "È", plainWord("È")},
        CollectionCase{"PlainWithInnerSpace", "la vita", plainWord("la vita")},
        CollectionCase{"Exact", "\"vita\"", exactWord("vita")},
        CollectionCase{"ExactEmptyWord", "\"\"", exactWord("")},
        CollectionCase{"ExactBetweenTypographicQuotes", "“amore”", exactWord("amore")},
        CollectionCase{"ExactBetweenGuillemets", "«vita»", exactWord("vita")},
        CollectionCase{"TypographicExactOrPlain", "“amore”|odiare", exactWord("amore") || plainWord("odiare")},
        CollectionCase{"Author", "author:Oscar", authorName("Oscar")},
        CollectionCase{"AuthorLaterWord", "author:Wil", authorName("Wil")},
        CollectionCase{"AuthorAlone", "author:", authorName("")},
        CollectionCase{"CapitalAuthorIsPlain", "Author:Oscar", plainWord("Author:Oscar")},
        CollectionCase{"OrOfTwoPlainTerms", "amore|odiare", plainWord("amore") || plainWord("odiare")},
        CollectionCase{"PlainAndAuthor", "vita|author:Seneca", plainWord("vita") && authorName("Seneca")},
        CollectionCase{"AuthorFirstIsPlain", "author:Seneca|vita", plainWord("author:Seneca") || plainWord("vita")},
        CollectionCase{"EmptyPartMatchesEverything", "amore|", plainWord("amore") || plainWord("")},
        CollectionCase{"EmptyFirstPartMatchesEverything", "|amore", plainWord("") || plainWord("amore")},
        CollectionCase{"ThirdPartIgnored", "amore|odiare|vita", plainWord("amore") || plainWord("odiare")},
        CollectionCase{"SpacesAroundTheBar", "vita | morte", plainWord("vita ") || plainWord(" morte")},
        CollectionCase{"TypographicQuotes", "“Quanto", plainWord("“Quanto")},
        CollectionCase{"Apostrophe", "d’amore", plainWord("d’amore")},
        CollectionCase{"StraightApostrophe", "l'amore", plainWord("l'amore")}));

// Uses no predicate: the ids name rows of the shipped collection and must be chosen again if it is
// renumbered.
TEST_F(ShippedCollection, WorkedExamplesOfThePlainTerm) {
    const auto found = allPages("amo");
    EXPECT_FALSE(found.empty());
    const std::set<std::int64_t> got(found.begin(), found.end());
    EXPECT_EQ(got.count(41), 0u) << "ramo: no space before amo";
    EXPECT_EQ(got.count(933), 0u) << "d’amore: no space before amo";
    EXPECT_EQ(got.count(507), 1u) << "Metti amore anche ...";
}

// A plain term already allows any text after it, so a typed % at its end adds nothing. A typed _
// stands for one character, which every non-empty phrase has.
TEST_F(ShippedCollection, WildcardsTypedByTheUserStayWildcards) {
    EXPECT_EQ(count("vit%"), count("vit"));
    EXPECT_EQ(count("_"), static_cast<int>(stored().size()));
    // "v_ta" finds every "vita" and more.
    EXPECT_GE(count("v_ta"), count("vita"));
    // Without this, the comparison above would also pass with 0 against 0.
    EXPECT_GT(count("v_ta"), 0);
}

// The quotes in these texts would end an SQL string if they were pasted into the statement. Plain,
// exact and author terms are all tried, and each must be looked for as ordinary words, which no
// phrase contains.
TEST_F(ShippedCollection, HostileTextIsSearchedForAndHarmsNothing) {
    for (const char* text : {"x'); DROP TABLE tabla; --", "' OR '1'='1", "\" OR 1=1 --\"", "author:' OR ''='"})
        EXPECT_EQ(count(text), 0) << text;
    // Past SQLite's pattern length the statement fails: no match, no crash, and the table is whole.
    const std::string huge(60000, 'a');
    EXPECT_EQ(count(huge), 0);
    // A failed read may come back as no value or as an empty page, and both are accepted here.
    auto page = readMatchPage(*modules, *buildSearchQuery(huge).condition, 1);
    EXPECT_TRUE(!page || page->empty());
    EXPECT_EQ(count("_"), static_cast<int>(stored().size()));
}

// --- Paging, on a small table whose matches are interleaved with rows that do not match. ---

class SearchPaging : public testing::Test {
protected:
    void SetUp() override { root = scratch("search_paging"); }
    // Undone in the reverse of the order in which install() builds: modules, then the files they
    // were given, then the folder.
    void TearDown() override {
        modules.reset();
        files.reset();
        fs::remove_all(root);
    }
    // `matching` rows "Frase N", each followed by a row that does not match.
    void install(int matching, bool withTable = true) {
        fs::create_directories(root / "res/assets/database");
        {
            // The inner block closes this connection before the file is installed further down.
            SQLite::Database db((root / "res/assets/database/phrases.db").string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            if (withTable) {
                // phrase is UNIQUE, so each row needs its number in the text.
                db.exec("CREATE TABLE tabla (id INTEGER PRIMARY KEY, id2 INTEGER, phrase TEXT UNIQUE, author TEXT, "
                        "c1 INTEGER, favourites INTEGER)");
                int id = 0;
                for (int i = 1; i <= matching; ++i) {
                    // "Frase i" gets id 2i-1 and "Altro i" gets 2i, so pages cut by id instead of
                    // by match would come out half empty.
                    ++id;
                    db.exec("INSERT INTO tabla VALUES (" + std::to_string(id) + ", 0, 'Frase " + std::to_string(i) +
                            "', 'Autore', 1, 1)");
                    ++id;
                    db.exec("INSERT INTO tabla VALUES (" + std::to_string(id) + ", 0, 'Altro " + std::to_string(i) +
                            "', '-', 1, 1)");
                }
            } else {
                // A valid database that merely lacks the expected table, so it is the missing
                // table that makes install() fail.
                db.exec("CREATE TABLE altro (x)");
            }
        }
        files = std::make_unique<platform::DirectoryFiles>(root / "res", root / "data");
        modules = std::make_unique<MyModules>(*files, platform::Console{});
        // A master copy without `tabla` is refused, so no copy is installed and every statement fails.
        ASSERT_EQ(modules->database.install(), withTable ? CopyResult::Copied : CopyResult::Failed);
    }
    // Typed in lower case while the rows say "Frase", so these tests also rely on letter case
    // being ignored.
    SearchCondition frase() { return *buildSearchQuery("frase").condition; }

    fs::path root;
    std::unique_ptr<platform::DirectoryFiles> files;
    std::unique_ptr<MyModules> modules;
};

TEST_F(SearchPaging, FortyOneMatchesGiveThreePagesOfTwentyTwentyAndOne) {
    install(41);
    EXPECT_EQ(countMatches(*modules, frase()), 41);
    EXPECT_EQ(searchPages(41), 3);
    std::vector<std::int64_t> all;
    for (int p = 1; p <= 3; ++p) {
        auto page = readMatchPage(*modules, frase(), p);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->size(), p < 3 ? 20u : 1u) << "page " << p;
        for (auto id : ids(*page)) all.push_back(id);
    }
    // Odd ids are the matches, in stored order.
    ASSERT_EQ(all.size(), 41u);
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], static_cast<std::int64_t>(2 * i + 1));
    // A page past the end is still a successful read: it has a value, and that value is empty. No
    // value would mean failure.
    auto past = readMatchPage(*modules, frase(), 4);
    ASSERT_TRUE(past);
    EXPECT_TRUE(past->empty());
}

// The second match has id 3, not 2, because "Altro 1" took id 2. A row's place among the matches
// must not be mistaken for its id.
TEST_F(SearchPaging, PageRowsCarryPhraseAndAuthor) {
    install(3);
    auto page = readMatchPage(*modules, frase(), 1);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->size(), 3u);
    EXPECT_EQ((*page)[1].id, 3);
    EXPECT_EQ((*page)[1].phrase, "Frase 2");
    EXPECT_EQ((*page)[1].author, "Autore");
}

// 1707 / 20 is 85.35, so 86 pages, and a negative count gives none. The offset is the number of
// rows before the page: page 3 skips 40, and page 0 is held at 0 instead of going to -20.
TEST(SearchPages, CountDividedByTwentyRoundedUp) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {20, 1}, {21, 2}, {40, 2}, {41, 3}, {1707, 86}, {-3, 0}};
    for (auto [count, pages] : cases) EXPECT_EQ(searchPages(count), pages) << count;
    EXPECT_EQ(searchOffset(1), 0);
    EXPECT_EQ(searchOffset(3), 40);
    EXPECT_EQ(searchOffset(0), 0);
}

TEST_F(SearchPaging, NoMatchGivesZeroPages) {
    install(5);
    const auto none = *buildSearchQuery("nessuna").condition;
    EXPECT_EQ(countMatches(*modules, none), 0);
    auto page = readMatchPage(*modules, none, 1);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->empty());
}

// A count of 0 can mean either no match or a failed statement. Only the page tells them apart: no
// value here, an empty page in NoMatchGivesZeroPages.
TEST_F(SearchPaging, FailedStatementsCountZeroAndReadNothing) {
    install(0, false);
    EXPECT_EQ(countMatches(*modules, frase()), 0);
    EXPECT_FALSE(readMatchPage(*modules, frase(), 1));
}

// A caller need not open the database first: the statement opens it and leaves it open.
TEST_F(SearchPaging, StatementsOpenAClosedConnection) {
    install(2);
    modules->database.close();
    EXPECT_EQ(countMatches(*modules, frase()), 2);
    EXPECT_TRUE(modules->database.isOpen());
}

}  // namespace
