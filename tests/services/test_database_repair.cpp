// The installed quote database against lost settings, cut-off installs and damaged files: no
// favourite that can still be read is lost, and no start is left with an unusable copy.
#include "services/database_check.h"
#include "services/quote_database.h"

#include "platform/directory_files.h"
#include "platform/wall_clock.h"

#include "tests/support/kept_out.h"
#include "tests/support/process_temp_dir.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <sys/stat.h>

using namespace services;
using platform::Directory;
namespace fs = std::filesystem;

namespace {

constexpr int masterRows = 600;  // long phrases: the table spans many pages, so damage can hit some rows only

class DatabaseRepairTest : public testing::Test {
protected:
    void SetUp() override {
        root = fs::path(testsupport::processTempDir()) /
               ("db_repair_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left under the same test name.
        fs::remove_all(root);
        fs::create_directories(root / "res/assets/database");
        writeMaster(masterRows);
        files = std::make_unique<platform::DirectoryFiles>(root / "res", root / "data");
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path master() const { return root / "res/assets/database/phrases.db"; }
    fs::path installed() const { return root / "data/support/phrases.db"; }

    void writeMaster(int rows) {
        fs::remove(master());
        SQLite::Database db(master().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // The UNIQUE phrase gives the table an index that stores each phrase a second time, so
        // damage may hit the index as well as the rows. A favourite is marked by 2; the rows start
        // at 1.
        db.exec("CREATE TABLE tabla (id INTEGER PRIMARY KEY, id2 INTEGER, phrase TEXT UNIQUE, author TEXT, "
                "c1 INTEGER, favourites INTEGER)");
        // One transaction for all the rows spares a commit to disk for each insert.
        SQLite::Transaction tx(db);
        SQLite::Statement insert(db, "INSERT INTO tabla VALUES (?, ?, ?, '-', 2, 1)");
        for (int i = 1; i <= rows; ++i) {
            insert.bind(1, i);
            insert.bind(2, i);
            // Each phrase is about 130 bytes, so 600 of them come to some 78 kB before the index
            // is counted.
            insert.bind(3, "Frase " + std::to_string(i) + " " + std::string(120, 'x'));
            insert.exec();
            // A statement that has run must be reset before new values can be bound to it.
            insert.reset();
        }
        tx.commit();
    }

    QuoteDatabase makeDb() {
        return QuoteDatabase(*files, [this](std::string_view line) { console.emplace_back(line); }, &clock);
    }
    static std::string bytesOf(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path support() const { return root / "data/support"; }
    void installWithFavourites(const std::vector<int>& ids) {
        auto db = makeDb();
        ASSERT_EQ(db.install(), CopyResult::Copied);
        for (const int id : ids) ASSERT_EQ(db.exec("update tabla set favourites=2 where id=" + std::to_string(id)), 0);
    }
    static std::vector<std::int64_t> favourites(const fs::path& file) {
        SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
        SQLite::Statement s(db, "select id from tabla where favourites=2 order by id");
        std::vector<std::int64_t> out;
        while (s.executeStep()) out.push_back(s.getColumn(0).getInt64());
        return out;
    }
    static std::string integrity(const fs::path& file) {
        SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
        return db.execAndGet("PRAGMA integrity_check").getString();
    }
    bool said(std::string_view part) const {
        for (const auto& line : console)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    static void overwrite(const fs::path& file, std::uintmax_t at, std::size_t length, char byte) {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(at));
        const std::string junk(length, byte);
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }

    fs::path root;
    std::unique_ptr<platform::DirectoryFiles> files;
    std::vector<std::string> console;
    platform::ManualWallClock clock{1767323045, 0};  // 2026-01-02 03:04:05 UTC names what is kept aside
};

// The settings were lost (a damaged or emptied preference store makes the next start a first
// one) but the installed copy was not: its favourites survive the first-start install.
TEST_F(DatabaseRepairTest, FirstStartKeepsTheFavouritesOfAnIntactInstalledCopy) {
    installWithFavourites({3, 33, 333});
    // A fresh object stands for the next start. Its install copies the master again, in which
    // nothing is a favourite, so the three marks must have been carried over.
    auto db = makeDb();
    EXPECT_EQ(db.install(), CopyResult::Copied);
    EXPECT_EQ(favourites(installed()), (std::vector<std::int64_t>{3, 33, 333}));
    EXPECT_TRUE(said("kept 3 favourite(s)"));
}

// A start killed between the first-start record and the install leaves no copy, yet the stored
// version says it is current: the next start installs it all the same.
TEST_F(DatabaseRepairTest, LaterStartInstallsAMissingEmptyOrTablelessCopyWhateverTheVersion) {
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"missing", [] {}},
        {"zero length", [&] { std::ofstream empty(installed()); }},
        {"no table", [&] { SQLite::Database(installed().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
                                   .exec("CREATE TABLE other (x)"); }},
        {"no quotes", [&] { SQLite::Database(installed().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
                                    .exec("CREATE TABLE tabla (id INTEGER PRIMARY KEY, phrase, author, favourites)"); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        fs::remove(installed());
        make();
        auto db = makeDb();
        db.versionDB = QuoteDatabase::versionDBbuild;
        EXPECT_EQ(db.checkForUpdateDB(), UpgradeResult::Repaired);
        ASSERT_TRUE(db.isOpen());
        EXPECT_EQ(db.quoteById(2)->phrase.substr(0, 7), "Frase 2");
        EXPECT_EQ(integrity(installed()), "ok");
        for (const auto& e : fs::directory_iterator(support()))
            EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << "nothing to keep aside";
    }
}

TEST_F(DatabaseRepairTest, OpeningNeverCreatesTheInstalledCopy) {
    auto db = makeDb();
    db.openDB();
    // SQLite makes a new empty file when asked to create. Here a missing copy must stay missing,
    // so that a later check can see that it has to be installed.
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(fs::exists(installed()));
}

// A damaged page loses the rows on it; every favourite elsewhere in the file is carried into the
// rebuilt copy, and the copy is whole again.
TEST_F(DatabaseRepairTest, DamagedInstalledCopyIsRebuiltKeepingTheReadableFavourites) {
    installWithFavourites({1, 300, 600});
    const auto size = fs::file_size(installed());
    // Overwrites 4096 bytes from the middle of the file, leaving its header and its end alone.
    overwrite(installed(), size / 2, 4096, '\x5a');
    auto db = makeDb();
    db.versionDB = QuoteDatabase::versionDBbuild;
    EXPECT_EQ(db.checkForUpdateDB(), UpgradeResult::Repaired);
    EXPECT_EQ(integrity(installed()), "ok");
    const auto kept = favourites(installed());
    // Only the first and last favourites are demanded. Number 300 may sit on the damaged part, so
    // the test does not say whether it survives.
    EXPECT_TRUE(std::find(kept.begin(), kept.end(), 1) != kept.end());
    EXPECT_TRUE(std::find(kept.begin(), kept.end(), 600) != kept.end());
    EXPECT_TRUE(said("rebuilt from the master copy"));
}

TEST_F(DatabaseRepairTest, ReadableFavouritesLooksPastADamagedPage) {
    installWithFavourites({1, 2, 598, 599, 600});
    // Twice as much damage, a third of the way in, between the low and the high ids of the table.
    overwrite(installed(), fs::file_size(installed()) / 3, 8192, '\0');
    // The second argument bounds the ids to look for; with it rows can be reached one by one where
    // a scan would stop at the damage.
    const auto ids = readableFavourites(installed(), masterRows);
    EXPECT_EQ(ids.front(), 1);
    EXPECT_EQ(ids.back(), 600) << "rows after the damage are found by their id";
}

// A damaged master copy never replaces a good installed one, neither at an upgrade nor at a
// first start.
TEST_F(DatabaseRepairTest, DamagedMasterIsRefusedAndTheInstalledCopyKept) {
    installWithFavourites({5, 50});
    // The master is damaged only after the install, so the installed copy is sound and has the two
    // favourites to lose.
    overwrite(master(), fs::file_size(master()) / 2, 8192, '\x7f');
    for (const bool firstStart : {false, true}) {
        SCOPED_TRACE(firstStart ? "first start" : "upgrade");
        console.clear();
        auto db = makeDb();
        // Version 0 makes an upgrade due; with a current version the damaged master might never be
        // looked at.
        db.versionDB = 0;
        if (firstStart) EXPECT_EQ(db.install(), CopyResult::Failed);
        else EXPECT_EQ(db.checkForUpdateDB(), UpgradeResult::Failed);
        // The version must not move after a failure, or the upgrade would look finished although
        // the old copy is still in use.
        EXPECT_EQ(db.versionDB, 0);
        EXPECT_TRUE(db.isOpen()) << "the old copy goes on serving";
        EXPECT_TRUE(said("master copy is unusable"));
        // Closed first, so that the file is read back without this connection open. The favourites
        // must be the same after both rounds, which work on one installed copy.
        db.close();
        EXPECT_EQ(favourites(installed()), (std::vector<std::int64_t>{5, 50}));
        EXPECT_FALSE(fs::exists(root / "data/support/phrases.db.upgrade"));
    }
}

TEST_F(DatabaseRepairTest, LeftoversOfAKilledInstallOrUpgradeAreSwept) {
    installWithFavourites({7});
    const auto support = root / "data/support";
    // The names cover temporary files with a random ending for both the copy and its upgrade, the
    // upgrade file itself, and its journal.
    for (const char* name : {".phrases.db.tmp-AbC123", ".phrases.db.upgrade.tmp-x9Y8z7", "phrases.db.upgrade",
                             "phrases.db.upgrade-journal"})
        std::ofstream(support / name) << "left by a killed run";
    std::ofstream(support / "notes.txt") << "not ours to remove";
    auto db = makeDb();
    // The result is not looked at, since the test is about the folder: the sweep has to happen
    // whatever the check decides.
    db.checkForUpdateDB();
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(support)) names.push_back(e.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    // The sweep goes by name: the unrelated text file stays, and so does the installed copy with
    // its favourite.
    EXPECT_EQ(names, (std::vector<std::string>{"notes.txt", "phrases.db"}));
    EXPECT_EQ(favourites(installed()), (std::vector<std::int64_t>{7}));
}

TEST_F(DatabaseRepairTest, AFolderInTheCopysPlaceIsSetAside) {
    // The folder has something in it, so a plain remove would fail; it has to be moved out of the
    // way before a copy can take its place.
    fs::create_directories(installed() / "inner");
    auto db = makeDb();
    EXPECT_EQ(db.checkForUpdateDB(), UpgradeResult::Repaired);
    EXPECT_EQ(integrity(installed()), "ok");
    // The folder is kept under a new name and not deleted, so its contents are still there after
    // the repair.
    EXPECT_TRUE(fs::is_directory(root / "data/support/phrases.db.set-aside"));
}

// A damaged copy is kept, byte for byte, beside the rebuilt one, as the other stores keep theirs:
// what the rebuild could not read may still be recovered by someone who looks.
TEST_F(DatabaseRepairTest, ADamagedCopyIsKeptAsideBeforeTheRebuild) {
    const std::vector<std::pair<const char*, std::function<void()>>> damages = {
        {"a page overwritten", [&] { overwrite(installed(), fs::file_size(installed()) / 2, 4096, '\x5a'); }},
        {"header overwritten", [&] { overwrite(installed(), 0, 100, '\x11'); }},
        {"truncated", [&] { fs::resize_file(installed(), 5000); }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        fs::remove_all(support());
        installWithFavourites({1, 300, 600});
        damage();
        const std::string damaged = bytesOf(installed());
        console.clear();
        auto db = makeDb();
        EXPECT_EQ(db.checkForUpdateDB(), UpgradeResult::Repaired);
        EXPECT_EQ(integrity(installed()), "ok");
        const fs::path aside = support() / "phrases.db.corrupt-20260102-030405";
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(aside)));
        EXPECT_EQ(bytesOf(aside), damaged);
        EXPECT_TRUE(said("kept aside as " + aside.string()));
    }
}

// A link or a FIFO in the copy's place: the link is never followed (what it points to is neither
// read nor written), the FIFO never waited on; each is moved aside and the copy rebuilt.
TEST_F(DatabaseRepairTest, ALinkOrAFifoInTheCopysPlaceIsMovedAsideNotFollowed) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& elsewhere)> plant;
        const char* aside;
    };
    const Case cases[] = {
        {"a link to a copy elsewhere", [&](const fs::path& to) { fs::create_symlink(to, installed()); },
         "phrases.db.link-20260102-030405"},
        {"a FIFO", [&](const fs::path&) { ASSERT_EQ(::mkfifo(installed().c_str(), 0600), 0); },
         "phrases.db.not-a-file-20260102-030405"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(support());
        installWithFavourites({3, 33});
        const fs::path elsewhere = root / "elsewhere.db";
        fs::rename(installed(), elsewhere);
        const std::string outside = bytesOf(elsewhere);
        c.plant(elsewhere);
        console.clear();
        auto db = makeDb();
        db.versionDB = QuoteDatabase::versionDBbuild;
        EXPECT_EQ(db.checkForUpdateDB(), UpgradeResult::Repaired);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(installed())));
        EXPECT_EQ(favourites(installed()), std::vector<std::int64_t>{}) << "nothing was read through it";
        EXPECT_EQ(bytesOf(elsewhere), outside) << "nor written through it";
        EXPECT_TRUE(fs::exists(fs::symlink_status(support() / c.aside)));
        EXPECT_TRUE(said("moved aside to " + (support() / c.aside).string()));
        fs::remove(elsewhere);
    }
}

// An intact copy its owner may not open (mode 0000) or write (0400) is not rebuilt over: its
// favourites come back with a chmod. Meanwhile the quotes are read read-only, from the copy when
// it can be read and from the master copy otherwise, at a first start (the settings lost) as at a
// later one.
TEST_F(DatabaseRepairTest, ACopyThatCannotBeOpenedIsLeftAloneAndReadReadOnly) {
    const struct {
        mode_t mode;
        const char* said;
        std::vector<std::int64_t> favouritesShown;
    } cases[] = {
        {0, "cannot be opened (Permission denied, mode 0000)", {}},
        {0400, "cannot be opened for writing (Permission denied, mode 0400)", {3, 33, 333}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        fs::remove_all(support());
        installWithFavourites({3, 33, 333});
        const std::string intact = bytesOf(installed());
        ASSERT_EQ(::chmod(installed().c_str(), c.mode), 0);
        const std::string problem = testsupport::asUserKeptOutByModes(root, [&]() -> std::string {
            for (const bool firstStart : {true, false}) {
                const std::string when = firstStart ? "first start: " : "later start: ";
                console.clear();
                auto db = makeDb();
                db.versionDB = 0;  // behind: an upgrade would replace the copy too
                if (firstStart) {
                    if (db.install() != CopyResult::Failed) return when + "install said it copied";
                } else if (db.checkForUpdateDB() != UpgradeResult::ReadOnly) {
                    return when + "not read-only";
                }
                if (db.versionDB != 0) return when + "the version moved on";
                if (!db.isOpen() || !db.servesReadOnly()) return when + "no connection";
                const auto q = db.quoteById(2);
                if (!q || q->phrase.rfind("Frase 2", 0) != 0) return when + "no quote 2";
                std::vector<std::int64_t> shown;
                db.exec("select id from tabla where favourites=2 order by id", [&](const Row& r) {
                    shown.push_back(*r.integer(0));
                    return true;
                });
                if (shown != c.favouritesShown) return when + std::to_string(shown.size()) + " favourites shown";
                if (db.exec("update tabla set favourites=2 where id=4") == 0) return when + "a read-only copy was written";
                if (!said(c.said) || !said("left exactly as it is")) return when + "nothing said";
                if (fs::exists(support() / "phrases.db.upgrade")) return when + "a staged copy was left";
            }
            return {};
        });
        EXPECT_EQ(problem, "");
        struct stat st {};
        ASSERT_EQ(::stat(installed().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(bytesOf(installed()), intact);
        EXPECT_EQ(integrity(master()), "ok");

        ASSERT_EQ(::chmod(installed().c_str(), 0600), 0);
        auto db = makeDb();
        EXPECT_EQ(db.checkForUpdateDB(), UpgradeResult::NotNeeded);
        EXPECT_FALSE(db.servesReadOnly());
        db.close();
        EXPECT_EQ(favourites(installed()), (std::vector<std::int64_t>{3, 33, 333}));
    }
}

}  // namespace
