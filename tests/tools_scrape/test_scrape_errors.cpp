// A run that cannot work stops with a message and exit code 1 and leaves every file as it was.

#include "tests/tools_scrape/scrape_fixture.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace {

using tools::scrape::Format;

class ScrapeErrors : public toolstest::ScrapeFixture {};

TEST_F(ScrapeErrors, MissingDatabaseIsAnErrorAndNoneIsCreated) {
    for (const auto format : {Format::A, Format::E}) {
        const auto report = scrape(options(format));
        EXPECT_EQ(report.exitCode, 1);
        EXPECT_NE(report.error.find("does not exist"), std::string::npos) << report.error;
    }
    EXPECT_FALSE(std::filesystem::exists(workingCopy()));
    EXPECT_FALSE(std::filesystem::exists(resources() / "phrases.db"));

    auto o = options(Format::B);
    o.dataDir = dataDir() / "no such install";
    EXPECT_EQ(scrape(o).exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(o.dataDir)) << "a mistyped data folder is not made";
}

TEST_F(ScrapeErrors, TableWithoutTheColumnIsAnErrorBeforeAnyPageIsRead) {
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
    other.exec("BEGIN EXCLUSIVE");
    const auto report = scrape(options(Format::A));
    other.exec("ROLLBACK");
    EXPECT_EQ(report.exitCode, 1);
    EXPECT_TRUE(toolstest::readTabla(workingCopy()).empty());
}

}  // namespace
