/*
 * Runs tagCategories against a small throwaway SQLite database and checks the report, the printed
 * lines or the stored rows afterwards. The fixture's constructor seeds messages and links, so the
 * tests start from the same rows and then add their own links, triggers or missing tables before a
 * run. With the seed alone four flags are due: c2 and c18 on 701, c5 on 710 and c1 on 725. Where a
 * run must change nothing, full dumps from before and after it are compared.
 */
#include "tools/tag_categories/tag_categories.h"

#include "tests/support/temp_dir.h"
#include "tests/tools_content_db/collected_output.h"
#include "tests/tools_content_db/tabla_fixture.h"
#include "tools/content_db/interrupt.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <csignal>
#include <map>

namespace {

using toolstest::run;

class TagCategories : public ::testing::Test {
protected:
    TagCategories() {
        // SQLite creates a missing database file but not its folders, so these have to exist
        // before the first statement.
        std::filesystem::create_directories(database().parent_path());
        std::string sql = "CREATE TABLE mensagens (id INTEGER PRIMARY KEY, texto TEXT";
        for (int n = 1; n <= 18; ++n) sql += ", c" + std::to_string(n) + " INTEGER";
        run(database(), sql + ")");
        run(database(), "CREATE TABLE mc (id_m INTEGER, id_c INTEGER)");
        // 700 and 726 lie just outside the range 701 to 725, and 701 and 725 on its ends, so a
        // bound that is off by one changes the result. 701 starts with c3 = 1, a value that a run
        // must leave alone.
        run(database(), R"(INSERT INTO mensagens (id, texto, c3) VALUES (700, 'antes', NULL), (701, 'Ele disse "sim"', 1),
            (705, 'sem ligações', NULL), (710, 'dez', NULL), (725, 'último', NULL), (726, 'depois', NULL))");
        // The links of 700, 726 and 999 fall outside the range. Those of 710 to 30 and -4 are in
        // range but name no column from c1 to c18, so they count in noColumn.
        run(database(), "INSERT INTO mc VALUES (700, 1), (701, 2), (701, 18), (710, 5), (710, 30), (710, -4), "
                        "(725, 1), (726, 3), (999, 1)");
    }
    std::filesystem::path database() const { return m_dir.path() / "assets/database/phrases.db"; }
    // Starts with empty output, so after a second run in the same test `printed` holds that run's
    // lines only.
    tools::tagging::TagReport tag(const tools::tagging::TagOptions& options = {}) {
        printed = {};
        return tools::tagging::tagCategories(database(), printed.output(), options);
    }
    // id -> the numbers n with cn = 2
    std::map<int, std::vector<int>> flags() const {
        SQLite::Database db(database().string(), SQLite::OPEN_READONLY);
        SQLite::Statement q(db, "SELECT * FROM mensagens");
        std::map<int, std::vector<int>> out;
        while (q.executeStep()) {
            // Looking the id up creates its entry even when no flag is found, so a message without
            // flags appears as {705, {}} and a lost row would show as a missing key. NULL reads as
            // 0 and the seeded c3 as 1, so neither is collected.
            auto& set = out[q.getColumn("id").getInt()];
            for (int n = 1; n <= 18; ++n)
                if (q.getColumn(("c" + std::to_string(n)).c_str()).getInt() == 2) set.push_back(n);
        }
        return out;
    }
    toolstest::CollectedOutput printed;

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
    // The dump lists id, texto, c1, c2, c3 and so on: c1 is still NULL, c2 has become 2 and c3 is
    // still 1.
    EXPECT_NE(afterFirst.find("701|Ele disse \"sim\"|NULL|2|1|"), std::string::npos) << "c3 keeps its 1";
    const auto second = tag();
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_EQ(toolstest::dumpAll(database()), afterFirst);
    EXPECT_EQ(second.tagged, 0) << "the second run reports that it changed nothing";
    // The same four links now meet columns that hold 2, so they move from `tagged` to
    // `alreadySet`.
    EXPECT_EQ(second.alreadySet, 4);
    EXPECT_TRUE(toolstest::anyHolds(printed.out, "message 701: c2 was 2 already"));
    EXPECT_FALSE(toolstest::anyHolds(printed.out, "c2 = 2"));
}

TEST_F(TagCategories, ALinkToAMessageThatIsNotThereIsReportedNotCounted) {
    // 703 is inside the range but has no row in mensagens, unlike the seeded link to 999, which is
    // out of range and adds nothing to noMessage.
    run(database(), "INSERT INTO mc VALUES (703, 4)");
    const auto report = tag();
    ASSERT_EQ(report.exitCode, 0) << report.error;
    EXPECT_EQ(report.tagged, 4);
    EXPECT_EQ(report.noMessage, 1);
    EXPECT_TRUE(toolstest::anyHolds(printed.err, "message 703: not in mensagens; c4 not set"));
    EXPECT_FALSE(toolstest::anyHolds(printed.out, "message 703"));
}

TEST_F(TagCategories, UpdatesTheDatabaseRefusesEndTheRunNonZero) {
    // RAISE(ABORT) undoes the one UPDATE and leaves the transaction open, so only c18 of 701
    // fails. The other three flags are still set, which is why `tagged` is 3 while the exit code
    // is 1.
    run(database(), "CREATE TRIGGER frozen BEFORE UPDATE OF c18 ON mensagens BEGIN SELECT RAISE(ABORT, 'frozen'); END");
    const auto report = tag();
    EXPECT_EQ(report.exitCode, 1);
    EXPECT_EQ(report.failed, 1);
    EXPECT_EQ(report.tagged, 3);
    EXPECT_NE(report.error.find("1 flag(s) could not be set"), std::string::npos) << report.error;
    EXPECT_TRUE(toolstest::anyHolds(printed.err, "message 701: cannot set c18: frozen"));
    EXPECT_FALSE(toolstest::anyHolds(printed.out, "c18 = 2"));

    toolstest::makeReadOnly(database());
    const auto readOnly = tag();
    EXPECT_EQ(readOnly.exitCode, 1);
    EXPECT_NE(readOnly.error.find("read-only"), std::string::npos) << readOnly.error;
    EXPECT_TRUE(printed.out.empty()) << "no flag is said to be set";
}

TEST_F(TagCategories, AFailureThatUndoesTheTransactionStopsTheRunWithNothingSaved) {
    // RAISE(ROLLBACK) ends the whole transaction, not just the statement. Flags set earlier in the
    // run vanish with it, and a later UPDATE would be saved on its own; equal dumps rule out both.
    run(database(), "CREATE TRIGGER undo BEFORE UPDATE OF c18 ON mensagens BEGIN SELECT RAISE(ROLLBACK, 'all undone'); END");
    const auto before = toolstest::dumpAll(database());
    const auto report = tag();
    EXPECT_EQ(report.exitCode, 1);
    EXPECT_NE(report.error.find("undid the run's transaction"), std::string::npos) << report.error;
    EXPECT_EQ(toolstest::dumpAll(database()), before) << "no flag is set after it, outside the transaction";
}

TEST_F(TagCategories, LinksStoredAsTextAreNamedNotDroppedSilently) {
    // A link table without types keeps '701' as text: it matches no message number.
    run(database(), "DROP TABLE mc; CREATE TABLE mc (id_m, id_c);"
                    "INSERT INTO mc VALUES (701, 2), ('701', 3), (705, 'c4'), ('9', 1), (710, 5)");
    const auto report = tag();
    ASSERT_EQ(report.exitCode, 0) << report.error;
    EXPECT_EQ(flags().at(701), std::vector<int>{2}) << "c3 keeps its 1";
    EXPECT_EQ(flags().at(710), std::vector<int>{5});
    // The two are ('701', 3), whose message id is text, and (705, 'c4'), whose category is text.
    // ('9', 1) is text as well but outside the range, so it is neither counted nor printed.
    EXPECT_EQ(report.notNumbers, 2);
    EXPECT_TRUE(toolstest::anyHolds(printed.err, "link id_m '701', id_c '3': the message id is stored as text"));
    EXPECT_TRUE(toolstest::anyHolds(printed.err, "message 705: link id_c 'c4' is no category number"));
    EXPECT_FALSE(toolstest::anyHolds(printed.err, "'9'")) << "links outside 701 to 725 are not looked at";
}

TEST_F(TagCategories, DryRunAndCtrlCLeaveTheDatabaseAsItWas) {
    const auto before = toolstest::dumpAll(database());
    // A dry run still counts the four flags it would set; only the database stays unchanged.
    const auto dry = tag({true});
    ASSERT_EQ(dry.exitCode, 0) << dry.error;
    EXPECT_EQ(dry.tagged, 4);
    EXPECT_EQ(printed.out.back(), "dry run: rolled back, " + database().string() + " is as it was");
    EXPECT_EQ(toolstest::dumpAll(database()), before);

    // The guard must be in place before the signal is raised, because the default action of SIGINT
    // would end the test program.
    const tools::content::InterruptGuard interrupts;
    auto output = printed.output();
    // Raises the signal once only: the guard's handler is reset after the first signal, so a
    // second one would end the program. std::raise returns after the handler has run, so the flag
    // is already up when the run continues after its first line on message 701.
    bool pressed = false;
    output.out = [&](std::string_view line) {
        if (!pressed && line.starts_with("message 701")) pressed = std::raise(SIGINT) == 0;
    };
    const auto stopped = tools::tagging::tagCategories(database(), output);
    EXPECT_EQ(stopped.exitCode, 130);
    EXPECT_NE(stopped.error.find("interrupted: rolled back"), std::string::npos) << stopped.error;
    EXPECT_EQ(toolstest::dumpAll(database()), before);
}

TEST_F(TagCategories, LinkValuesThatAreNoNumbersNeverReachAStatement) {
    // An INTEGER column keeps text that does not look like a number as it is, so both values reach
    // the run as text. Reading the flags afterwards also shows that mensagens still exists.
    run(database(), "INSERT INTO mc VALUES (705, '1; DROP TABLE mensagens'), (705, 'c4')");
    ASSERT_EQ(tag().exitCode, 0);
    EXPECT_EQ(flags().at(705), std::vector<int>{}) << "text is read as no category";
}

TEST_F(TagCategories, MissingDatabaseOrTableStopsAndChangesNothing) {
    testsupport::TempDir other;
    const auto missing = other.path() / "phrases.db";
    EXPECT_EQ(tools::tagging::tagCategories(missing, printed.output()).exitCode, 1);
    // Opening must not create the file: an empty database left at a mistyped path would look like
    // a real one.
    EXPECT_FALSE(std::filesystem::exists(missing));

    run(database(), "DROP TABLE mc");
    const auto before = toolstest::dumpAll(database());
    const auto report = tag();
    EXPECT_EQ(report.exitCode, 1);
    EXPECT_NE(report.error.find("no table mc"), std::string::npos);
    EXPECT_EQ(toolstest::dumpAll(database()), before);
}

}  // namespace
