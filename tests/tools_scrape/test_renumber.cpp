/*
 * Checks the scraper's renumber option, which writes new numbers into id2 of phrases1.db in the
 * resource folder. Rows take their numbers in stored order, and a number goes to all rows with the
 * same phrase, so the last of them decides.
 */
#include "tests/tools_scrape/scrape_fixture.h"

namespace {

using toolstest::readTabla;
using toolstest::run;

class Renumber : public toolstest::ScrapeFixture {
protected:
    std::filesystem::path phrases1() const { return resources() / "assets/database/phrases1.db"; }
};

TEST_F(Renumber, NumbersRowsInStoredOrderAndSharedPhrasesShareTheLastNumber) {
    toolstest::createTabla(phrases1(), false);
    run(phrases1(),
        "INSERT INTO tabla (id, id2, phrase) VALUES (10, 99, 'a'), (4, NULL, 'b'), (7, 5, 'a'), "
        "(2, 0, 'Ele disse \"sim\"'), (30, 1, NULL)");
    // Stored order is rowid order here: 2, 4, 7, 10, 30.
    auto o = options(tools::scrape::Format::A);
    o.renumber = true;
    // Rows 2 and 4 get 1 and 2. Row 7 gives both 'a' rows 3, then row 10 gives both 4. The row
    // without a phrase is not matched, which leaves 4 rows for the message.
    const auto report = scrape(o);
    ASSERT_EQ(report.exitCode, 0) << report.error;
    const auto rows = readTabla(phrases1());
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].id2, 1);  // Ele disse "sim"
    EXPECT_EQ(rows[0].phrase, "Ele disse \"sim\"");
    EXPECT_EQ(rows[1].id2, 2);  // b
    EXPECT_EQ(rows[2].id2, 4);  // a, the later of the two
    EXPECT_EQ(rows[3].id2, 4);  // a
    EXPECT_EQ(rows[4].id2, 1) << "a row without a phrase matches nothing and keeps its number";
    EXPECT_TRUE(said("renumbered 4 row(s)"));
}

TEST_F(Renumber, MissingDatabaseOrColumnIsAnError) {
    auto o = options(tools::scrape::Format::A);
    o.renumber = true;
    EXPECT_EQ(scrape(o).exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(phrases1()));
    // Now the file and the table exist and only id2 is absent, so the error has to name that
    // column.
    run(phrases1(), "CREATE TABLE tabla (id INTEGER PRIMARY KEY, phrase TEXT)");
    const auto report = scrape(o);
    EXPECT_EQ(report.exitCode, 1);
    EXPECT_NE(report.error.find("id2"), std::string::npos);
}

}  // namespace
