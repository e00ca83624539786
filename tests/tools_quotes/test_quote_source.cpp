/*
 * Follows quotes from tab-separated source text to the finished phrase database. parseSource turns
 * the text into quotes and errors with line numbers, checkCollection compares the quotes with the
 * expected counts and with each other, and writeDatabase stores them in an SQLite file. A source
 * line has four fields, phrase, author, column numbers and work, with "-" where there is no author
 * or work. The parser and collection tests stay in memory; the database tests write below the
 * temporary folder of the process and look at the result without the tool's own code.
 */
#include "tools/quotes/quote_source.h"

#include "tests/support/process_temp_dir.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace tools::quotes;

namespace {

// One faulty source line: `what` names the case in a failure, `line` has no newline of its own,
// and `expectedMessage` is a fragment, so the rest of the wording may change.
struct BadLine {
    const char* what;
    const char* line;
    const char* expectedMessage;
};

// Holds no state; it ties the table of faults below to the one test body.
class RejectsLine : public testing::TestWithParam<BadLine> {};

TEST_P(RejectsLine, WithAClearMessage) {
    const auto& c = GetParam();
    const auto parsed = parseSource(std::string("# heading\n") + c.line + "\n", "f.tsv");
    ASSERT_EQ(parsed.errors.size(), 1u) << c.what;
    EXPECT_EQ(parsed.errors[0].line, 2);
    EXPECT_NE(parsed.errors[0].message.find(c.expectedMessage), std::string::npos) << parsed.errors[0].message;
    EXPECT_TRUE(parsed.quotes.empty());
}

// One character over the limit of 280, in plain ASCII so that bytes and characters agree.
const std::string longPhrase = std::string(281, 'a');

// Each line should break a single rule, because the test accepts exactly one error. That is why
// the author with a trailing space has a work beside it: with "-" there, the rule of the last case
// could apply too. Column 46 is the first number past c45.
INSTANTIATE_TEST_SUITE_P(
    Faults, RejectsLine,
    testing::Values(BadLine{"missing field", "Frase.\t-\t1", "expected 4"},
                    BadLine{"empty author", "Frase.\t\t1\t-", "empty author"},
                    BadLine{"leading space", " Frase.\t-\t1\t-", "leading or trailing"},
                    BadLine{"trailing space in author", "Frase.\tSeneca \t1\tLettere", "leading or trailing"},
                    BadLine{"column out of range", "Frase.\t-\t46\t-", "bad column"},
                    BadLine{"column not a number", "Frase.\t-\t1,x\t-", "bad column"},
                    BadLine{"column twice", "Frase.\t-\t3,3\t-", "named twice"},
                    BadLine{"straight apostrophe", "L'uomo.\t-\t1\t-", "apostrophe"},
                    BadLine{"attribution without work", "Frase.\tSeneca\t1\t-", "work it comes from"}));

TEST(QuoteSource, RejectsTooLongPhraseCountingCharactersNotBytes) {
    // 280 accented letters are 560 bytes but still within the limit.
    std::string accented;
    for (int i = 0; i < 280; ++i) accented += "è";
    EXPECT_TRUE(parseSource(accented + "\t-\t1\t-\n", "f.tsv").errors.empty());
    const auto parsed = parseSource(longPhrase + "\t-\t1\t-\n", "f.tsv");
    ASSERT_EQ(parsed.errors.size(), 1u);
    EXPECT_NE(parsed.errors[0].message.find("281"), std::string::npos);
}

TEST(QuoteSource, RejectsInvalidUtf8File) {
    // C3 opens a two-byte UTF-8 sequence, but 28 is a plain "(" and cannot continue it.
    const auto parsed = parseSource("Frase \xC3\x28.\t-\t1\t-\n", "bad.tsv");
    ASSERT_EQ(parsed.errors.size(), 1u);
    EXPECT_NE(parsed.errors[0].message.find("UTF-8"), std::string::npos);
}

TEST(QuoteSource, ParsesFieldsAndSkipsCommentsAndBlankLines) {
    const auto parsed = parseSource("# a\n\nÈ l’ora.\tSeneca\t1,20\tLettere a Lucilio, 1\nAvanti.\t-\t3\t-", "f.tsv");
    ASSERT_TRUE(parsed.errors.empty());
    ASSERT_EQ(parsed.quotes.size(), 2u);
    EXPECT_EQ(parsed.quotes[0].phrase, "È l’ora.");
    EXPECT_EQ(parsed.quotes[0].columns, (std::vector<int>{1, 20}));
    EXPECT_EQ(parsed.quotes[0].line, 3);
    EXPECT_EQ(parsed.quotes[1].author, "-");
}

TEST(QuoteSource, DuplicateKeyFoldsCasePunctuationSpacingAndAccents) {
    // Differences in case, accent, punctuation and double spacing must all vanish from the key at
    // once.
    EXPECT_EQ(duplicateKey("Perché no?  Vai avanti!"), duplicateKey("perche no, vai avanti"));
    EXPECT_EQ(duplicateKey("L’uomo"), duplicateKey("l uomo"));
    // Guards against folding too much: one different word has to keep the keys apart.
    EXPECT_NE(duplicateKey("Vai avanti."), duplicateKey("Vai indietro."));
}

// Takes column numbers as the source writes them, from 1, and stores them from 0, so {2, 2} sets
// perColumn[1] to 2. A number below 1 would give an index outside the range.
Expected expectOne(int quotes, std::initializer_list<std::pair<int, int>> columns) {
    Expected e;
    e.quotes = quotes;
    for (auto [n, count] : columns) e.perColumn[static_cast<std::size_t>(n - 1)] = count;
    return e;
}

TEST(QuoteCollection, ReportsCountsDuplicatesAndAuthorSpellings) {
    // The first two lines differ only in case and punctuation, the last two only in how they spell
    // the author, apart from their own phrases. Column 1 is named by three lines and column 2 by
    // one.
    const auto parsed = parseSource("Vai avanti.\t-\t1\t-\n"
                                    "vai, avanti!\t-\t2\t-\n"
                                    "Frase uno.\tMarco Aurelio\t1\tPensieri, 2\n"
                                    "Frase due.\tMarco  aurelio\t1\tPensieri, 4\n",
                                    "f.tsv");
    ASSERT_EQ(parsed.errors.size(), 0u);
    // The total of 5 and the 2 for c2 are wrong on purpose, while the 3 for c1 is right and must
    // raise no message.
    const auto errors = checkCollection(parsed.quotes, expectOne(5, {{1, 3}, {2, 2}}));
    std::vector<std::string> messages;
    for (const auto& e : errors) messages.push_back(e.message);
    auto has = [&](const char* text) {
        return std::any_of(messages.begin(), messages.end(),
                           [&](const std::string& m) { return m.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("4 quotes, the catalogue expects 5"));
    EXPECT_TRUE(has("column c2 has 1 quotes, the catalogue expects 2"));
    // As a search for part of a text this also covers c10 to c19, which no quote uses.
    EXPECT_FALSE(has("column c1"));
    EXPECT_TRUE(has("same words as f.tsv:1"));
    EXPECT_TRUE(has("author spelled"));
}

TEST(QuoteDatabase, WritesDenseIdsFlagsAndNoFavourites) {
    const auto dir = std::filesystem::path(testsupport::processTempDir()) / "quote_db_test";
    std::filesystem::create_directories(dir);
    const auto target = dir / "phrases.db";
    // A file left by an earlier run must not supply the rows checked below.
    std::filesystem::remove(target);
    const auto parsed = parseSource("Uno.\t-\t1,45\t-\nDue.\tSeneca\t20\tLettere a Lucilio, 7\n", "f.tsv");
    ASSERT_TRUE(parsed.errors.empty());
    ASSERT_EQ(writeDatabase(parsed.quotes, target), "");

    SQLite::Database db(target.string());
    // Columns are read by position, so their order is tested too: cn stands at index n + 3, which
    // puts c1 at 4, c45 at 48 and favourites at 49, 50 columns in all.
    SQLite::Statement all(db, "SELECT * FROM tabla");
    ASSERT_TRUE(all.executeStep());
    EXPECT_EQ(all.getColumnCount(), 50);
    EXPECT_EQ(all.getColumn(0).getInt(), 1);
    EXPECT_EQ(all.getColumn(2).getString(), "Uno.");
    EXPECT_EQ(all.getColumn(3).getString(), "-");
    EXPECT_EQ(all.getColumn(4).getInt(), 2);   // c1
    EXPECT_TRUE(all.getColumn(5).isNull());    // c2
    EXPECT_EQ(all.getColumn(48).getInt(), 2);  // c45
    EXPECT_EQ(all.getColumn(49).getInt(), 1);  // favourites
    ASSERT_TRUE(all.executeStep());
    EXPECT_EQ(all.getColumn(0).getInt(), 2);
    EXPECT_EQ(all.getColumn(3).getString(), "Seneca");
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM tabla WHERE c20=2").getInt(), 1);
    EXPECT_EQ(std::string(all.getColumnName(49)), "favourites");
    // The phrase column is unique: the content tools rely on a second insert failing.
    EXPECT_THROW(db.exec("INSERT INTO tabla (phrase, author) VALUES ('Uno.', '-')"), SQLite::Exception);
}

TEST(QuoteDatabase, FailedWriteLeavesTheOldFile) {
    const auto dir = std::filesystem::path(testsupport::processTempDir()) / "quote_db_fail";
    std::filesystem::create_directories(dir);
    const auto target = dir / "phrases.db";
    { std::ofstream(target) << "old"; }
    // Two rows with the same phrase break the unique constraint halfway through.
    std::vector<SourceQuote> quotes(2);
    // Filled by hand, without parseSource or checkCollection, so that the repeated phrase gets as
    // far as the insert.
    quotes[0].phrase = quotes[1].phrase = "Uguale.";
    quotes[0].author = quotes[1].author = "-";
    quotes[0].columns = quotes[1].columns = {1};
    EXPECT_NE(writeDatabase(quotes, target), "");
    std::ifstream in(target);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "old");
    // A file left under this name would show that the failed run did not clear up its half-built
    // database.
    EXPECT_FALSE(std::filesystem::exists(dir / "phrases.db.building"));
}

}  // namespace
