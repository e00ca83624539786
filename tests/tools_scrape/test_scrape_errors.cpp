// A run that cannot work stops with a message and exit code 1 and leaves every file as it was; a
// run some of whose writes fail says so and ends with exit code 1 too.

#include "tests/tools_scrape/scrape_fixture.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <fstream>

namespace {

using tools::scrape::Format;

// Runs scrapes that are bound to fail and checks the exit code, a telling part of the error text
// and what the databases and folders look like afterwards. A test first sets up its tables,
// triggers, locks or permissions, then changes a set of options, runs scrape, and compares the
// result. Where a whole dump is compared, it is taken after the last set-up write, so that a
// difference can come from the run alone. Two tests need exact quotes in an exact order and get
// them from ownPage, which writes a small page and points the options at it.
class ScrapeErrors : public toolstest::ScrapeFixture {
protected:
    // A page of its own in a folder of its own, read as format A's title "Coragem".
    tools::scrape::ScrapeOptions ownPage(const std::string& html) {
        const auto folder = scratch() / "own pages";
        // The folder has to exist first, because an ofstream makes no folders and would fail
        // without a word.
        std::filesystem::create_directories(folder);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file, so the page is complete before a run opens it. The name is the title set below
        // plus format A's ending.
        std::ofstream(folder / "Coragem - Velmora Pensamentos.html") << html;
        auto o = options(Format::A);
        o.title = "Coragem";
        o.pagesDir = folder;
        return o;
    }
};

TEST_F(ScrapeErrors, MissingDatabaseIsAnErrorAndNoneIsCreated) {
    // Format A works on the working copy and format E on phrases.db under resources, so each has
    // its own message for a missing file.
    const std::pair<Format, std::string> cases[] = {{Format::A, "holds no working copy"}, {Format::E, "does not exist"}};
    for (const auto& [format, reason] : cases) {
        const auto report = scrape(options(format));
        EXPECT_EQ(report.exitCode, 1);
        EXPECT_NE(report.error.find(reason), std::string::npos) << report.error;
    }
    // Opening SQLite with permission to create would leave an empty file behind; these two checks
    // catch that.
    EXPECT_FALSE(std::filesystem::exists(workingCopy()));
    EXPECT_FALSE(std::filesystem::exists(resources() / "phrases.db"));

    auto o = options(Format::B);
    o.dataDir = dataDir() / "no such install";
    EXPECT_EQ(scrape(o).exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(o.dataDir)) << "a mistyped data folder is not made";
}

TEST_F(ScrapeErrors, TableWithoutTheColumnIsAnErrorBeforeAnyPageIsRead) {
    // The table has c1 and a unique phrase, so the missing c27, the column format A sets by
    // default, is what stops the run.
    toolstest::run(workingCopy(), "CREATE TABLE tabla (id INTEGER PRIMARY KEY, phrase TEXT UNIQUE, c1 INTEGER)");
    const auto before = toolstest::dumpAll(workingCopy());
    const auto report = scrape(options(Format::A));
    EXPECT_EQ(report.exitCode, 1);
    EXPECT_NE(report.error.find("lacks c27"), std::string::npos) << report.error;
    EXPECT_EQ(report.pagesRead, 0);
    EXPECT_EQ(toolstest::dumpAll(workingCopy()), before);
}

TEST_F(ScrapeErrors, ColumnIsANumberFromOneToFortyFive) {
    toolstest::createTabla(workingCopy());
    // 0 and 46 lie just outside the two ends of the range; -3 covers a negative number.
    for (const int column : {0, 46, -3}) {
        auto o = options(Format::A);
        o.column = column;
        const auto report = scrape(o);
        EXPECT_EQ(report.exitCode, 1) << column;
        EXPECT_NE(report.error.find("1 to 45"), std::string::npos);
    }
    EXPECT_TRUE(toolstest::readTabla(workingCopy()).empty());
}

TEST_F(ScrapeErrors, ALockedDatabaseLeavesNothingHalfWritten) {
    toolstest::createTabla(workingCopy());
    // Another connection holding a write lock makes the run's transaction impossible to begin
    // or to commit: either way no row of the run may remain.
    SQLite::Database other(workingCopy().string(), SQLite::OPEN_READWRITE);
    // An exclusive lock can stop the run at more than one step, so the test asks for exit code 1
    // and an empty table but not for a certain message.
    other.exec("BEGIN EXCLUSIVE");
    auto o = options(Format::A);
    // With no waiting time SQLite reports the lock at once. Waiting would be useless, since this
    // same thread gives up the lock after scrape returns.
    o.busyTimeout = std::chrono::milliseconds(0);
    const auto report = scrape(o);
    // The lock has to go before the table is read back, or the reading connection would be shut
    // out as well.
    other.exec("ROLLBACK");
    EXPECT_EQ(report.exitCode, 1);
    EXPECT_TRUE(toolstest::readTabla(workingCopy()).empty());
}

TEST_F(ScrapeErrors, AFailedWriteEndsTheRunNonZeroWhileAPhraseAlreadyThereIsNormal) {
    toolstest::createTabla(workingCopy());
    toolstest::run(workingCopy(), "INSERT INTO tabla (id, phrase) VALUES (1, 'Um.')");
    // The table refuses 'Tres.' for a reason of its own.
    toolstest::run(workingCopy(), "CREATE TRIGGER no_three BEFORE INSERT ON tabla WHEN NEW.phrase = 'Tres.' "
                                  "BEGIN SELECT RAISE(ABORT, 'closed for new rows'); END");
    // One quote for each outcome: 'Um.' is already stored and gets tagged, 'Dois.' is inserted and
    // 'Tres.' is refused by the trigger.
    const auto report = scrape(ownPage(R"(<p class="frase">Um.</p><p class="frase">Dois.</p>)"
                                       R"(<p class="frase">Tres.</p>)"));
    EXPECT_EQ(report.exitCode, 1);
    EXPECT_EQ(report.tagged, 1) << "Um. is there already: tagged, as a normal run does";
    EXPECT_EQ(report.inserted, 1);
    EXPECT_EQ(report.failed, 1);
    EXPECT_NE(report.error.find("1 quote(s) could not be stored"), std::string::npos) << report.error;
    EXPECT_TRUE(toolstest::anyHolds(printed.err, "cannot store \"Tres.\": closed for new rows"));
    const auto rows = toolstest::readTabla(workingCopy());
    ASSERT_EQ(rows.size(), 2u) << "what could be stored is kept";
    // Row 1 was inserted without any column set, so 27 comes from this run's tagging.
    EXPECT_EQ(rows[0].columnsSet, std::vector<int>{27});
    EXPECT_EQ(rows[1].phrase, "Dois.");
}

TEST_F(ScrapeErrors, ADatabaseAnotherProgramIsWritingFailsTheRunBeforeItsFirstQuote) {
    toolstest::createTabla(workingCopy());
    toolstest::WriteLock other(workingCopy());
    auto o = options(Format::A);
    o.busyTimeout = std::chrono::milliseconds(0);
    const auto report = scrape(o);
    other.release();
    EXPECT_EQ(report.exitCode, 1);
    EXPECT_NE(report.error.find("database is locked"), std::string::npos) << report.error;
    // A count of 0 shows that the write lock is asked for up front and not at the first insert.
    EXPECT_EQ(report.found, 0);
    EXPECT_TRUE(toolstest::readTabla(workingCopy()).empty());
}

TEST_F(ScrapeErrors, AReadOnlyDatabaseIsRefusedBeforeAnyPage) {
    for (const auto format : {Format::A, Format::E}) {
        const auto target = format == Format::E ? resources() / "phrases.db" : workingCopy();
        toolstest::createTabla(target);
        // This has to follow createTabla, which needs to write to the file.
        toolstest::makeReadOnly(target);
        const auto report = scrape(options(format));
        EXPECT_EQ(report.exitCode, 1);
        EXPECT_NE(report.error.find("read-only"), std::string::npos) << report.error;
        EXPECT_EQ(report.pagesRead, 0);
    }
}

TEST_F(ScrapeErrors, ADataFolderWithoutTheWorkingCopyIsLeftAsItWas) {
    const auto var = scratch() / "var";
    std::filesystem::create_directories(var / "tmp");
    // Together these bits are mode 1777, as on a shared temporary folder.
    const auto sticky = std::filesystem::perms::all | std::filesystem::perms::sticky_bit;
    // Set in a separate step because the umask may take bits away when the folder is made.
    std::filesystem::permissions(var / "tmp", sticky);
    auto o = options(Format::B);
    o.dataDir = var;
    const auto report = scrape(o);
    EXPECT_EQ(report.exitCode, 1);
    EXPECT_NE(report.error.find("no working copy"), std::string::npos) << report.error;
    EXPECT_FALSE(std::filesystem::exists(var / "support"));
    EXPECT_FALSE(std::filesystem::exists(var / "documents"));
    // The comparison is exact, so losing the sticky bit alone would fail it.
    EXPECT_EQ(std::filesystem::status(var / "tmp").permissions(), sticky);
}

TEST_F(ScrapeErrors, APagesFolderWithNoneOfThePagesIsAnError) {
    toolstest::createTabla(workingCopy());
    for (const auto format : {Format::A, Format::D, Format::E}) {
        // Format E does not use the working copy, so it needs its own table to get as far as
        // looking for pages.
        if (format == Format::E) toolstest::createTabla(resources() / "phrases.db");
        auto o = options(format);
        o.pagesDir = resources() / "assets" / "databse";  // mistyped
        const auto report = scrape(o);
        EXPECT_EQ(report.exitCode, 1);
        // Some missing pages are no error, as the format B test shows with one missing page and
        // exit code 0; finding none at all is.
        EXPECT_NE(report.error.find("none of the"), std::string::npos) << report.error;
        EXPECT_GT(report.pagesMissing, 0);
    }
    EXPECT_TRUE(toolstest::readTabla(workingCopy()).empty());
}

TEST_F(ScrapeErrors, AFailureThatUndoesTheTransactionStopsTheRunWithNothingSaved) {
    toolstest::createTabla(workingCopy());
    toolstest::run(workingCopy(), "INSERT INTO tabla (id, phrase) VALUES (1, 'Um.')");
    // RAISE(ROLLBACK) ends the whole transaction, unlike ABORT. A statement sent after it would
    // run on its own and be saved at once.
    toolstest::run(workingCopy(), "CREATE TRIGGER undo_three BEFORE INSERT ON tabla WHEN NEW.phrase = 'Tres.' "
                                  "BEGIN SELECT RAISE(ROLLBACK, 'all undone'); END");
    const auto before = toolstest::dumpAll(workingCopy());
    // 'Quatro.' stands behind the failing quote to show whether the run goes on. It must not be
    // reached, so found is 3 and not 4.
    const auto report = scrape(ownPage(R"(<p class="frase">Um.</p><p class="frase">Dois.</p>)"
                                       R"(<p class="frase">Tres.</p><p class="frase">Quatro.</p>)"));
    EXPECT_EQ(report.exitCode, 1);
    EXPECT_NE(report.error.find("undid the run's transaction on \"all undone\""), std::string::npos) << report.error;
    EXPECT_EQ(report.found, 3) << "no quote is written after it, outside the transaction";
    // An equal dump means that both the tag on 'Um.' and the new row 'Dois.' are gone again.
    EXPECT_EQ(toolstest::dumpAll(workingCopy()), before);
}

}  // namespace
