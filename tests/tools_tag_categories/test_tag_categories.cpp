/*
 * Runs tagCategories against a small throwaway database and compares the rows before and after.
 * The fixture builds the tables mensagens and mc in a temporary folder, tag() runs the tool on
 * them, and flags() reads back which cn columns hold 2. Ids 700 and 726 have links yet must stay
 * untouched, while 701 to 725 are the rows expected to change.
 */
#include "tools/tag_categories/tag_categories.h"

#include "tests/support/temp_dir.h"
#include "tests/tools_content_db/tabla_fixture.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <map>

namespace {

using toolstest::run;

class TagCategories : public ::testing::Test {
protected:
    TagCategories() {
        std::filesystem::create_directories(database().parent_path());
        std::string sql = "CREATE TABLE mensagens (id INTEGER PRIMARY KEY, texto TEXT";
        for (int n = 1; n <= 18; ++n) sql += ", c" + std::to_string(n) + " INTEGER";
        run(database(), sql + ")");
        run(database(), "CREATE TABLE mc (id_m INTEGER, id_c INTEGER)");
        // Row 701 starts with c3 = 1 so that a test can tell whether a value other than 2 survives
        // the tagging.
        run(database(), R"(INSERT INTO mensagens (id, texto, c3) VALUES (700, 'antes', NULL), (701, 'Ele disse "sim"', 1),
            (705, 'sem ligações', NULL), (710, 'dez', NULL), (725, 'último', NULL), (726, 'depois', NULL))");
        // Four of these links can be applied: 701 to c2 and c18, 710 to c5, 725 to c1. The values
        // 30 and -4 name no column, and 999 names no message.
        run(database(), "INSERT INTO mc VALUES (700, 1), (701, 2), (701, 18), (710, 5), (710, 30), (710, -4), "
                        "(725, 1), (726, 3), (999, 1)");
    }
    std::filesystem::path database() const { return m_dir.path() / "assets/database/phrases.db"; }
    tools::tagging::TagReport tag() {
        return tools::tagging::tagCategories(database(), [this](std::string_view l) { lines.emplace_back(l); });
    }
    // id -> the numbers n with cn = 2
    std::map<int, std::vector<int>> flags() const {
        SQLite::Database db(database().string(), SQLite::OPEN_READONLY);
        SQLite::Statement q(db, "SELECT * FROM mensagens");
        std::map<int, std::vector<int>> out;
        while (q.executeStep()) {
            // Indexing creates the entry even when no column holds 2, so untagged rows appear with
            // an empty list and the comparison covers them too.
            auto& set = out[q.getColumn("id").getInt()];
            for (int n = 1; n <= 18; ++n)
                if (q.getColumn(("c" + std::to_string(n)).c_str()).getInt() == 2) set.push_back(n);
        }
        return out;
    }
    std::vector<std::string> lines;

private:
    testsupport::TempDir m_dir{"velmora-tag"};
};

TEST_F(TagCategories, SetsTheLinkedColumnsOfTheRangeOnlyAndASecondRunChangesNothing) {
    const auto report = tag();
    ASSERT_EQ(report.exitCode, 0) << report.error;
    const std::map<int, std::vector<int>> expected{
        {700, {}}, {701, {2, 18}}, {705, {}}, {710, {5}}, {725, {1}}, {726, {}}};
    EXPECT_EQ(flags(), expected);
    EXPECT_EQ(report.noColumn, 2) << "c30 and c-4 do not exist";
    EXPECT_EQ(report.tagged, 4);

    const auto afterFirst = toolstest::dumpAll(database());
    EXPECT_NE(afterFirst.find("Ele disse \"sim\""), std::string::npos);
    EXPECT_NE(afterFirst.find("701|Ele disse \"sim\"|NULL|2|1|"), std::string::npos) << "c3 keeps its 1";
    ASSERT_EQ(tag().exitCode, 0);
    EXPECT_EQ(toolstest::dumpAll(database()), afterFirst);
}

TEST_F(TagCategories, LinkValuesThatAreNoNumbersNeverReachAStatement) {
    // SQLite keeps such text as text even in an INTEGER column. Reading the first value as an
    // integer would give 1 and set c1 on row 705, so the expected empty list also rules out taking
    // leading digits.
    run(database(), "INSERT INTO mc VALUES (705, '1; DROP TABLE mensagens'), (705, 'c4')");
    ASSERT_EQ(tag().exitCode, 0);
    EXPECT_EQ(flags().at(705), std::vector<int>{}) << "text is read as no category";
}

TEST_F(TagCategories, MissingDatabaseOrTableStopsAndChangesNothing) {
    testsupport::TempDir other;
    const auto missing = other.path() / "phrases.db";
    EXPECT_EQ(tools::tagging::tagCategories(missing, {}).exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(missing));

    // The dump is taken after the drop, so it is the state the refused run must leave behind.
    run(database(), "DROP TABLE mc");
    const auto before = toolstest::dumpAll(database());
    const auto report = tag();
    EXPECT_EQ(report.exitCode, 1);
    EXPECT_NE(report.error.find("no table mc"), std::string::npos);
    EXPECT_EQ(toolstest::dumpAll(database()), before);
}

}  // namespace
