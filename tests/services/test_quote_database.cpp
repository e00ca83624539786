/*
 * Exercises the installed copy of the quote database against real files: first install, file
 * copying, upgrade to a new master, and damaged or missing files. The fixture writes a small
 * master into a resource folder, and each QuoteDatabase from makeDb() works on the data folder
 * beside it. Letting one object go out of scope and making another stands for a restart. Upgrade
 * tests install, mark favourites, write a different master, set versionDB to 0 so the copy counts
 * as outdated, then call checkForUpdateDB().
 */
#include "services/quote_database.h"

#include "platform/directory_files.h"

#include "tests/support/process_temp_dir.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <fstream>

using namespace services;
using platform::Directory;
namespace fs = std::filesystem;

namespace {

// A resource folder with a small master copy and a data folder, fresh per test.
class QuoteDatabaseTest : public testing::Test {
protected:
    // The folder carries the test's name, so tests do not share files, and anything left by an
    // interrupted earlier run is removed before the master is written.
    void SetUp() override {
        root = fs::path(testsupport::processTempDir()) /
               ("quote_db_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "res/assets/database");
        writeMaster(5);
        files = std::make_unique<platform::DirectoryFiles>(root / "res", root / "data");
    }
    void TearDown() override { fs::remove_all(root); }

    // Replaces the master with rows 1 to `rows`. The prefix tells old phrases from new ones after
    // an upgrade. Rows start with favourites = 1, which means not marked (a marked row has 2), and
    // the author "-" counts as no author. The connection closes on return, so the file is complete
    // before it is copied.
    void writeMaster(int rows, const std::string& prefix = "Frase") {
        const auto path = root / "res/assets/database/phrases.db";
        fs::remove(path);
        SQLite::Database db(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE tabla (id INTEGER PRIMARY KEY, id2 INTEGER, phrase TEXT UNIQUE, author TEXT, "
                "c1 INTEGER, favourites INTEGER)");
        for (int i = 1; i <= rows; ++i)
            db.exec("INSERT INTO tabla VALUES (" + std::to_string(i) + ", " + std::to_string(i) + ", '" + prefix + " " +
                    std::to_string(i) + "', '-', 2, 1)");
    }

    QuoteDatabase makeDb() {
        return QuoteDatabase(*files, [this](std::string_view line) { console.emplace_back(line); });
    }

    // Returns the marked ids in ascending order, so results can be compared as whole lists. The
    // callback returns true to be given the next row; returning false stops after the current one.
    std::vector<std::int64_t> favourites(QuoteDatabase& db) {
        std::vector<std::int64_t> ids;
        EXPECT_EQ(db.exec("select id from tabla where favourites=2 order by id", [&](const Row& r) {
            ids.push_back(*r.integer(0));
            return true;
        }), 0);
        return ids;
    }

    fs::path root;
    std::unique_ptr<platform::DirectoryFiles> files;
    std::vector<std::string> console;
};

TEST_F(QuoteDatabaseTest, FirstInstallCopiesTheMasterAndReadsQuotesById) {
    auto db = makeDb();
    EXPECT_EQ(db.install(), CopyResult::Copied);
    EXPECT_TRUE(fs::exists(db.pathDB()));
    ASSERT_TRUE(db.isOpen());
    const auto q = db.quoteById(3);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->phrase, "Frase 3");
    EXPECT_FALSE(q->hasAuthor());
    EXPECT_FALSE(q->isFavourite());
    // The row with id n is the row at offset n − 1 of an unordered select.
    std::optional<Quote> atOffset;
    db.exec("SELECT * FROM tabla LIMIT 1 OFFSET 2", [&](const Row& r) {
        atOffset = QuoteDatabase::quoteFromRow(r);
        return false;
    });
    ASSERT_TRUE(atOffset);
    EXPECT_EQ(atOffset->id, 3);
    EXPECT_FALSE(db.quoteById(99));
}

TEST_F(QuoteDatabaseTest, CopyFileResults) {
    auto db = makeDb();
    const auto master = std::string(masterDatabaseName);
    EXPECT_EQ(db.copyFile("missing.db", Directory::Resource, "x.db", Directory::ApplicationSupport, IfTargetExists::Replace),
              CopyResult::SourceMissing);
    EXPECT_FALSE(files->exists("x.db", Directory::ApplicationSupport));

    // The old text shows which branch ran: Keep must leave it as it is, and Replace must overwrite
    // it even though the target exists.
    ASSERT_TRUE(files->write("x.db", Directory::ApplicationSupport, "old"));
    EXPECT_EQ(db.copyFile(master, Directory::Resource, "x.db", Directory::ApplicationSupport, IfTargetExists::Keep),
              CopyResult::KeptExisting);
    EXPECT_EQ(files->read("x.db", Directory::ApplicationSupport), "old");
    EXPECT_EQ(db.copyFile(master, Directory::Resource, "x.db", Directory::ApplicationSupport, IfTargetExists::Replace),
              CopyResult::Copied);
    ASSERT_TRUE(files->write("x.db", Directory::ApplicationSupport, "old"));
    EXPECT_EQ(db.copyFile(master, Directory::Resource, "x.db", Directory::ApplicationSupport, IfTargetExists::Replace),
              CopyResult::Copied);
    EXPECT_NE(files->read("x.db", Directory::ApplicationSupport), "old");

    // An empty source counts as a failed copy, not as a successful copy of zero bytes, so it
    // cannot take the place of a database.
    ASSERT_TRUE(files->write("empty.db", Directory::ApplicationSupport, ""));
    EXPECT_EQ(db.copyFile("empty.db", Directory::ApplicationSupport, "y.db", Directory::ApplicationSupport,
                          IfTargetExists::Replace),
              CopyResult::Failed);
    // The resource folder is no valid target, and a name that climbs out of its folder is refused.
    // ApplicationSupport is data/support, so "../outside.db" would have landed in data/, where the
    // last check looks.
    EXPECT_EQ(db.copyFile(master, Directory::Resource, "z.db", Directory::Resource, IfTargetExists::Replace), CopyResult::Failed);
    EXPECT_EQ(db.copyFile(master, Directory::Resource, "../outside.db", Directory::ApplicationSupport, IfTargetExists::Replace),
              CopyResult::Failed);
    EXPECT_FALSE(fs::exists(root / "data/outside.db"));
}

// Marks are carried over by id, while the phrases come from the new master. Id 2 exists in both
// and stays marked; id 5 is gone from the four-row master, so its mark is dropped instead of
// bringing the old row back. The side file used for the upgrade must be gone at the end.
TEST_F(QuoteDatabaseTest, UpgradeKeepsFavouritesByIdAndDropsVanishedIds) {
    {
        auto db = makeDb();
        db.install();
        ASSERT_EQ(db.exec("update tabla set favourites=2 where id in (2, 5)"), 0);
    }
    writeMaster(4, "Nuova");  // a new master copy without row 5
    auto db = makeDb();
    db.versionDB = 0;
    EXPECT_EQ(db.checkForUpdateDB(), UpgradeResult::Upgraded);
    EXPECT_EQ(db.versionDB, QuoteDatabase::versionDBbuild);
    EXPECT_EQ(favourites(db), (std::vector<std::int64_t>{2}));
    EXPECT_EQ(db.quoteById(1)->phrase, "Nuova 1");
    EXPECT_FALSE(fs::exists(root / "data/support/phrases.db.upgrade"));
    // Nothing to do once current.
    EXPECT_EQ(db.checkForUpdateDB(), UpgradeResult::NotNeeded);
}

TEST_F(QuoteDatabaseTest, UpgradeWithoutFavouritesReplacesTheFile) {
    { makeDb().install(); }
    writeMaster(3, "Nuova");
    auto db = makeDb();
    db.versionDB = 0;
    EXPECT_EQ(db.checkForUpdateDB(), UpgradeResult::Upgraded);
    EXPECT_TRUE(favourites(db).empty());
    EXPECT_EQ(db.quoteById(3)->phrase, "Nuova 3");
}

// An upgrade cut short at any step (a crash, a full disk) must leave the old copy with its
// favourites, and the next start must upgrade cleanly.
TEST_F(QuoteDatabaseTest, InterruptedUpgradeLosesNoFavourites) {
    // The argument makes the upgrade stop at the given step, so the loop tries a cut after each
    // stage of the work.
    for (const auto step : {UpgradeStep::Counted, UpgradeStep::Collected, UpgradeStep::CopiedBeside,
                            UpgradeStep::FavouritesCarried, UpgradeStep::Replaced}) {
        SCOPED_TRACE(static_cast<int>(step));
        // Each step starts from a first install: the data folder is wiped and the old master
        // written again, since the pass before left the new one in place.
        fs::remove_all(root / "data");
        files = std::make_unique<platform::DirectoryFiles>(root / "res", root / "data");
        writeMaster(5);
        {
            auto db = makeDb();
            db.install();
            ASSERT_EQ(db.exec("update tabla set favourites=2 where id in (1, 4)"), 0);
        }
        writeMaster(5, "Nuova");
        {
            auto db = makeDb();
            db.versionDB = 0;
            EXPECT_EQ(db.checkForUpdateDB(step), UpgradeResult::Failed);
            EXPECT_EQ(db.versionDB, 0) << "a failed upgrade must be tried again";
        }
        auto next = makeDb();
        next.openDB();
        // Checks the marks but not the phrases, so it holds whichever copy the cut left in place.
        // The version is still 0, hence the second upgrade has to run, carry the same ids and
        // bring in the new phrases.
        EXPECT_EQ(favourites(next), (std::vector<std::int64_t>{1, 4}));
        next.versionDB = 0;
        EXPECT_EQ(next.checkForUpdateDB(), UpgradeResult::Upgraded);
        EXPECT_EQ(favourites(next), (std::vector<std::int64_t>{1, 4}));
        EXPECT_EQ(next.quoteById(2)->phrase, "Nuova 2");
    }
}

// With no installed copy there are no favourites to carry, and the upgrade amounts to a plain
// install. It still reports Upgraded and moves versionDB, so the next check has nothing to do.
TEST_F(QuoteDatabaseTest, UpgradeWithNothingInstalledInstallsTheMaster) {
    auto db = makeDb();
    db.versionDB = 0;
    EXPECT_EQ(db.checkForUpdateDB(), UpgradeResult::Upgraded);
    EXPECT_EQ(db.quoteById(2)->phrase, "Frase 2");
    EXPECT_EQ(db.versionDB, QuoteDatabase::versionDBbuild);
}

TEST_F(QuoteDatabaseTest, UpgradeWithMissingMasterKeepsTheInstalledCopy) {
    {
        auto db = makeDb();
        db.install();
        db.exec("update tabla set favourites=2 where id=3");
    }
    // With the source gone the upgrade cannot finish. The installed copy must stay in place and
    // readable afterwards, with its mark on id 3.
    fs::remove(root / "res/assets/database/phrases.db");
    auto db = makeDb();
    db.versionDB = 0;
    EXPECT_EQ(db.checkForUpdateDB(), UpgradeResult::Failed);
    EXPECT_EQ(favourites(db), (std::vector<std::int64_t>{3}));
}

TEST_F(QuoteDatabaseTest, BadFilesGiveFailingStatementsNotCrashes) {
    fs::remove(root / "res/assets/database/phrases.db");
    {
        auto db = makeDb();
        EXPECT_EQ(db.install(), CopyResult::SourceMissing);
        // SQLite can create an empty file when it opens a missing one. Such a file would look like
        // an installed copy with no tables, so opening has to fail instead.
        EXPECT_FALSE(db.isOpen()) << "no empty database is made in the installed copy's place";
        EXPECT_FALSE(fs::exists(db.pathDB()));
        EXPECT_NE(db.exec("SELECT count(*) FROM tabla"), 0);
        EXPECT_FALSE(db.quoteById(1));
    }
    ASSERT_TRUE(files->write("phrases.db", Directory::ApplicationSupport, "this is not a database at all"));
    auto db = makeDb();
    // SQLite reads the file header only when it needs it, so bad content shows up as an error code
    // from the first statement rather than at opening.
    db.openDB();
    EXPECT_EQ(db.exec("SELECT count(*) FROM tabla"), 26);  // SQLITE_NOTADB
    db.versionDB = 0;
    EXPECT_EQ(db.checkForUpdateDB(), UpgradeResult::Failed) << "nothing to rebuild it from";
    EXPECT_EQ(db.versionDB, 0);
    db.close();
    // This statement needs no table, so the error comes from the closed connection alone.
    EXPECT_EQ(db.exec("SELECT 1"), 1);
    EXPECT_FALSE(console.empty());
}

}  // namespace
