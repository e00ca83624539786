/*
 * Checks the copy of `tabla` from one database into another, which numbers the rows afresh from 1
 * and takes over the phrase, c1 to c23 and favourites. A test fills the source, makes the target
 * with createTarget, calls rebuild and then looks at the report, the printed lines and the target
 * itself. The target has to exist before the run, since the tool creates none. A refused row is
 * reported and the copy goes on, while an unusable file, a lock, an interrupt or an undone
 * transaction ends the run with the target unchanged.
 */
#include "tools/rebuild_db/rebuild.h"

#include "tests/support/temp_dir.h"
#include "tests/tools_content_db/collected_output.h"
#include "tests/tools_content_db/tabla_fixture.h"
#include "tools/content_db/interrupt.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <csignal>
#include <optional>

namespace {

using toolstest::run;

// A target row as the tests compare it. columnsSet holds only the numbers n with cn = 2, so it
// cannot tell NULL from another value; c2 is kept separately as the sample for that.
struct TargetRow {
    std::int64_t id;
    std::string phrase;
    std::vector<int> columnsSet;
    std::optional<std::int64_t> c2;
    std::optional<std::int64_t> favourites;
};

// The constructor makes only the source, so that a test can leave the target out or give it a
// shape of its own. `printed` gathers the lines of all runs in a test until it is reset.
class Rebuild : public ::testing::Test {
protected:
    Rebuild() { toolstest::createTabla(source()); }
    std::filesystem::path source() const { return m_dir.path() / "phrases.db"; }
    std::filesystem::path target() const { return m_dir.path() / "phrases2.db"; }

    // The target's columns in an order of its own, to show they are written by name.
    void createTarget(const std::string& phraseConstraint = "") {
        // The constraint lands directly behind the phrase column: "NOT NULL" makes the target
        // refuse rows that the source can hold.
        std::string sql = "CREATE TABLE tabla (favourites INTEGER, id INTEGER PRIMARY KEY, phrase TEXT " + phraseConstraint;
        for (int n = 23; n >= 1; --n) sql += ", c" + std::to_string(n) + " INTEGER";
        run(target(), sql + ")");
    }
    tools::rebuild::RebuildReport rebuild(const tools::rebuild::RebuildOptions& options = {}) {
        return tools::rebuild::rebuildDatabase(source(), target(), printed.output(), options);
    }
    std::vector<TargetRow> targetRows() const {
        SQLite::Database db(target().string(), SQLite::OPEN_READONLY);
        SQLite::Statement q(db, "SELECT * FROM tabla ORDER BY id");
        std::vector<TargetRow> rows;
        while (q.executeStep()) {
            // Columns are fetched by name because createTarget puts them in a different order from
            // the source.
            TargetRow row{q.getColumn("id").getInt64(), q.getColumn("phrase").getString(), {}, {}, {}};
            for (int n = 1; n <= 23; ++n)
                if (q.getColumn(("c" + std::to_string(n)).c_str()).getInt() == 2) row.columnsSet.push_back(n);
            if (!q.getColumn("c2").isNull()) row.c2 = q.getColumn("c2").getInt64();
            if (!q.getColumn("favourites").isNull()) row.favourites = q.getColumn("favourites").getInt64();
            rows.push_back(row);
        }
        return rows;
    }
    toolstest::CollectedOutput printed;

private:
    testsupport::TempDir m_dir{"velmora-rebuild"};
};

TEST_F(Rebuild, NumbersTheCopiedRowsFromOneInSourceOrder) {
    // The ids have gaps on purpose: 5, 9 and 12 must become 1, 2 and 3. Row 9 also sets c24 and
    // c45, which the target does not have.
    run(source(), R"(INSERT INTO tabla (id, phrase, author, c1, c19, c23, c24, c45, favourites) VALUES
        (5, 'Um', 'A', 2, NULL, NULL, NULL, NULL, 1),
        (9, 'Ele disse "sim" ao dia.', 'B', NULL, 2, NULL, 2, 2, 2),
        (12, 'Três', '-', 2, 2, 2, NULL, NULL, NULL))");
    createTarget();
    const auto report = rebuild();
    ASSERT_EQ(report.exitCode, 0) << report.error;
    const auto rows = targetRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[1].id, 2);
    EXPECT_EQ(rows[2].id, 3);
    EXPECT_EQ(rows[1].phrase, "Ele disse \"sim\" ao dia.");
    EXPECT_EQ(rows[1].columnsSet, std::vector<int>{19}) << "columns after c23 are not copied";
    EXPECT_EQ(rows[2].columnsSet, (std::vector<int>{1, 19, 23}));
    EXPECT_EQ(rows[1].favourites, 2);
    EXPECT_FALSE(rows[2].favourites);
    EXPECT_FALSE(rows[0].c2) << "a NULL stays NULL";
    // The printed lines carry the source's id; the new id of this row is 1.
    EXPECT_EQ(printed.out.front(), "id 5");
}

TEST_F(Rebuild, AFailedInsertIsReportedAndTheNextRowTakesItsNumber) {
    // The second row has no phrase and is refused by the target's NOT NULL. Its number is not used
    // up, so 'Três' gets id 2 and 'Quatro' id 3, without a gap.
    run(source(), "INSERT INTO tabla (id, phrase, c20) VALUES (1, 'Um', 2), (2, NULL, 2), (3, 'Três', 2), (4, 'Quatro', 1)");
    createTarget("NOT NULL");
    const auto report = rebuild();
    EXPECT_EQ(report.exitCode, 1) << "a run with a failed row does not end as a success";
    EXPECT_NE(report.error.find("1 of 4 row(s) could not be copied"), std::string::npos) << report.error;
    EXPECT_EQ(report.failed, 1);
    const auto rows = targetRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].id, 2);
    EXPECT_EQ(rows[1].phrase, "Três");
    EXPECT_EQ(rows[2].id, 3);
    EXPECT_EQ(rows[2].phrase, "Quatro");
    // 19 is SQLite's SQLITE_CONSTRAINT, here from the NOT NULL column.
    EXPECT_TRUE(toolstest::anyHolds(printed.err, "id 2: insert failed with code 19"));
}

TEST_F(Rebuild, ASourceWithFewerCategoryColumnsGivesNulls) {
    // The constructor has already made a source with all 45 columns, which has to go before a
    // narrower one can take its place.
    std::filesystem::remove(source());
    run(source(), "CREATE TABLE tabla (id INTEGER PRIMARY KEY, phrase TEXT, c1 INTEGER, favourites INTEGER)");
    run(source(), "INSERT INTO tabla VALUES (1, 'Um', 2, 2)");
    createTarget();
    ASSERT_EQ(rebuild().exitCode, 0);
    const auto rows = targetRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].columnsSet, std::vector<int>{1});
    EXPECT_FALSE(rows[0].c2);
}

TEST_F(Rebuild, UnusableSourceOrTargetStopsAndChangesNothing) {
    run(source(), "INSERT INTO tabla (id, phrase) VALUES (1, 'Um')");
    // No createTarget yet, so this run meets a missing target.
    auto report = rebuild();
    EXPECT_EQ(report.exitCode, 1);
    EXPECT_NE(report.error.find("it must exist"), std::string::npos) << report.error;
    EXPECT_FALSE(std::filesystem::exists(target())) << "the tool creates nothing";

    // Columns missing from the source are copied as NULL, but columns missing from the target stop
    // the run, because their values would have nowhere to go.
    run(target(), "CREATE TABLE tabla (id INTEGER PRIMARY KEY, phrase TEXT, c1 INTEGER, favourites INTEGER)");
    const auto before = toolstest::dumpAll(target());
    report = rebuild();
    EXPECT_EQ(report.exitCode, 1);
    EXPECT_NE(report.error.find("lacks c19"), std::string::npos) << report.error;
    EXPECT_EQ(toolstest::dumpAll(target()), before);

    std::filesystem::remove(source());
    std::filesystem::remove(target());
    // Now the target is in order and the source is gone. The last check makes sure that opening it
    // did not create an empty one.
    createTarget();
    EXPECT_EQ(rebuild().exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(source()));
}

TEST_F(Rebuild, ASecondRunOnAFilledTargetFailsAndSaysWhy) {
    run(source(), "INSERT INTO tabla (id, phrase) VALUES (1, 'Um'), (2, 'Dois')");
    createTarget();
    ASSERT_EQ(rebuild().exitCode, 0);
    const auto first = toolstest::dumpAll(target());
    // Cleared so that the message looked for below can only come from the second run.
    printed = {};
    const auto again = rebuild();
    EXPECT_EQ(again.exitCode, 1);
    // Numbering starts at 1 again, so both rows collide with the ids 1 and 2 that the first run
    // stored.
    EXPECT_EQ(again.failed, 2);
    EXPECT_TRUE(toolstest::anyHolds(printed.err, "holds 2 row(s) already"));
    EXPECT_EQ(toolstest::dumpAll(target()), first);
}

TEST_F(Rebuild, AReadOnlyOrLockedTargetIsRefusedBeforeAnyRowWhileAReadOnlySourceServes) {
    run(source(), "INSERT INTO tabla (id, phrase) VALUES (1, 'Um')");
    createTarget();
    {
        // The inner scope ends this lock before the runs below, which need to write to the target.
        toolstest::WriteLock other(target());
        const auto locked = rebuild({false, std::chrono::milliseconds(0)});
        EXPECT_EQ(locked.exitCode, 1);
        EXPECT_NE(locked.error.find("database is locked"), std::string::npos) << locked.error;
        // Nothing read yet means that the lock on the target is taken before the first source row.
        EXPECT_EQ(locked.read, 0);
    }
    // The source is only read: a read-only working copy serves.
    toolstest::makeReadOnly(source());
    const auto fromReadOnly = rebuild();
    EXPECT_EQ(fromReadOnly.exitCode, 0) << fromReadOnly.error;
    EXPECT_EQ(fromReadOnly.copied, 1);

    // A fresh, empty target leaves its read-only state as the only thing that can stop the run.
    std::filesystem::remove(target());
    createTarget();
    toolstest::makeReadOnly(target());
    const auto readOnly = rebuild();
    EXPECT_EQ(readOnly.exitCode, 1);
    EXPECT_NE(readOnly.error.find("read-only"), std::string::npos) << readOnly.error;
}

TEST_F(Rebuild, DryRunAndCtrlCLeaveTheTargetAsItWas) {
    run(source(), "INSERT INTO tabla (id, phrase) VALUES (1, 'Um'), (2, 'Dois'), (3, 'Tres')");
    createTarget();
    const auto before = toolstest::dumpAll(target());
    const auto dry = rebuild({true});
    ASSERT_EQ(dry.exitCode, 0) << dry.error;
    // A dry run does the real inserts and counts them, then rolls back, so it reports what a real
    // run would.
    EXPECT_EQ(dry.copied, 3);
    EXPECT_EQ(printed.out.back(), "dry run: rolled back, " + target().string() + " is as it was");
    EXPECT_EQ(toolstest::dumpAll(target()), before);

    // It must exist before the signal is raised: by default SIGINT would end the test program
    // itself.
    const tools::content::InterruptGuard interrupts;
    auto output = printed.output();
    // raise returns only after the signal has been handled, so the interrupt arrives at a known
    // point, while the line for the second row is being printed.
    output.out = [](std::string_view line) {
        if (line == "id 2") std::raise(SIGINT);
    };
    const auto stopped = tools::rebuild::rebuildDatabase(source(), target(), output);
    EXPECT_EQ(stopped.exitCode, 130);
    EXPECT_NE(stopped.error.find("interrupted: rolled back"), std::string::npos) << stopped.error;
    // The run stops after the row that was in progress; the third is not read.
    EXPECT_EQ(stopped.read, 2);
    EXPECT_EQ(toolstest::dumpAll(target()), before);
}

TEST_F(Rebuild, AFailureThatUndoesTheTransactionStopsTheCopyWithNothingSaved) {
    run(source(), "INSERT INTO tabla (id, phrase) VALUES (1, 'Um'), (2, 'Dois'), (3, 'Tres')");
    createTarget();
    // RAISE(ROLLBACK) ends the whole transaction and not just the statement. SQLite would then
    // save each later insert on its own, so a run that simply went on after the failed row would
    // store 'Tres' and lose 'Um'.
    run(target(), "CREATE TRIGGER undo_two BEFORE INSERT ON tabla WHEN NEW.phrase = 'Dois' "
                  "BEGIN SELECT RAISE(ROLLBACK, 'all undone'); END");
    const auto before = toolstest::dumpAll(target());
    const auto report = rebuild();
    EXPECT_EQ(report.exitCode, 1);
    EXPECT_NE(report.error.find("undid the run's transaction"), std::string::npos) << report.error;
    EXPECT_EQ(toolstest::dumpAll(target()), before) << "Tres is not copied outside the transaction";
}

}  // namespace
