// How much a start checks the installed copy: every page after a run that did not end cleanly or
// after anything else touched the file, a glance otherwise; and what the glance would miss is
// found whenever the file changed outside the app.
#include "services/clean_end.h"
#include "services/quote_database.h"

#include "platform/directory_files.h"

#include "tests/support/process_temp_dir.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using namespace services;
using platform::Directory;
namespace fs = std::filesystem;

namespace {

constexpr int masterRows = 600;  // long phrases: the table spans many pages
// Looked for as a substring of the console lines, so it has to stay part of the message that a
// full check reports.
constexpr std::string_view everyPage = "checked every page";

// Each test works in a directory named after itself, with a master copy built from scratch under
// "res" and the installed copy and its companions under "data". Ending a run means destroying the
// QuoteDatabase that run() returned; unless markCleanEnd() was called first, that stands for a run
// that was cut off.
class CleanEndTest : public testing::Test {
protected:
    void SetUp() override {
        root = fs::path(testsupport::processTempDir()) /
               ("clean_end_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A directory left by an earlier run would still hold the master, and CREATE TABLE would
        // fail on it.
        fs::remove_all(root);
        fs::create_directories(root / "res/assets/database");
        SQLite::Database db(master().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE tabla (id INTEGER PRIMARY KEY, id2 INTEGER, phrase TEXT UNIQUE, author TEXT, "
                "c1 INTEGER, favourites INTEGER)");
        // One transaction for all the inserts, so that SQLite does not commit to disk 600 times.
        SQLite::Transaction tx(db);
        SQLite::Statement insert(db, "INSERT INTO tabla VALUES (?, ?, ?, '-', 2, 1)");
        for (int i = 1; i <= masterRows; ++i) {
            insert.bind(1, i);
            insert.bind(2, i);
            // The number keeps each phrase distinct, as UNIQUE demands, and the padding gives the
            // table its size: about 130 bytes a row, so some 78 KB for 600 rows.
            insert.bind(3, "Frase " + std::to_string(i) + " " + std::string(120, 'x'));
            insert.exec();
            // A statement that has been stepped must be reset before it takes new values.
            insert.reset();
        }
        tx.commit();
        files = std::make_unique<platform::DirectoryFiles>(root / "res", root / "data");
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path master() const { return root / "res/assets/database/phrases.db"; }
    fs::path installed() const { return root / "data/support/phrases.db"; }

    // One run of the app: its own connection, as a process has.
    std::unique_ptr<QuoteDatabase> run() {
        // said() then answers for the latest run only.
        console.clear();
        return std::make_unique<QuoteDatabase>(*files, [this](std::string_view line) { console.emplace_back(line); });
    }
    bool said(std::string_view part) const {
        for (const auto& line : console)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // Counts through a separate read-only connection, which cannot create the file: a missing copy
    // throws instead of counting as empty.
    std::int64_t rows() {
        SQLite::Database db(installed().string(), SQLite::OPEN_READONLY);
        return db.execAndGet("SELECT count(*) FROM tabla").getInt64();
    }

    fs::path root;
    std::unique_ptr<platform::DirectoryFiles> files;
    std::vector<std::string> console;
};

// Inverts a whole page in the middle of the file, where the quotes are.
void damagePage(const fs::path& file) {
    // Rounds the middle down to a multiple of 4096: for 200000 bytes, 100000 becomes 98304, which
    // is 24 * 4096.
    const auto at = (fs::file_size(file) / 2) & ~std::uintmax_t{4095};
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    std::string bytes(4096, '\0');
    f.seekg(static_cast<std::streamoff>(at));
    f.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Inverting changes each byte whatever it held, which a fixed filler could not promise.
    for (char& c : bytes) c = static_cast<char>(~c);
    // A file stream needs a seek between reading and writing, and the read has moved the position
    // past the page.
    f.seekp(static_cast<std::streamoff>(at));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One case: how the first run ends, what happens to the closed copy before the next run, and
// whether that run must check it in full.
struct Between {
    const char* name;
    bool endedCleanly;
    std::function<void(const fs::path& database)> meanwhile;
    bool checksEveryPage;
};

// None of the cases damages the quotes, so each start returns NotNeeded and only the console tells
// a full check from a glance.
TEST_F(CleanEndTest, EveryPageIsCheckedOnlyWhenTheLastRunWasCutOffOrTheFileChangedSince) {
    const auto nothing = [](const fs::path&) {};
    const Between cases[] = {
        {"a clean end, nothing since", true, nothing, false},
        {"a run cut off", false, nothing, true},
        {"another program wrote to it",
         true,
         [](const fs::path& db) { SQLite::Database(db.string(), SQLite::OPEN_READWRITE).exec("UPDATE tabla SET id2 = 7"); },
         true},
        {"a journal left beside it", true, [](const fs::path& db) { std::ofstream(db.string() + "-journal"); }, true},
        {"the record is of another file",
         true,
         [](const fs::path& db) { std::ofstream(db.string() + ".clean") << "clean 1 2 0000000000000000\n"; },
         true},
    };
    for (const Between& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a new install, without the journal or record of the case before.
        fs::remove_all(root / "data");
        ASSERT_EQ(run()->install(), CopyResult::Copied);
        {
            // The block closes this run's connection before the file is touched from outside.
            auto app = run();
            ASSERT_EQ(app->checkForUpdateDB(), UpgradeResult::NotNeeded);
            if (c.endedCleanly) app->markCleanEnd();
        }
        c.meanwhile(installed());
        auto next = run();
        EXPECT_EQ(next->checkForUpdateDB(), UpgradeResult::NotNeeded);
        EXPECT_EQ(said(everyPage), c.checksEveryPage);
        EXPECT_FALSE(files->exists("phrases.db.clean", Directory::ApplicationSupport)) << "the run has begun";
    }
}

TEST_F(CleanEndTest, APageDamagedAfterACleanEndIsStillFoundAndRepaired) {
    ASSERT_EQ(run()->install(), CopyResult::Copied);
    run()->markCleanEnd();
    // The size and the header's counters stay as they were; the write shows in the file's
    // modification time.
    damagePage(installed());

    auto next = run();
    EXPECT_EQ(next->checkForUpdateDB(), UpgradeResult::Repaired);
    EXPECT_TRUE(said(everyPage));
    EXPECT_EQ(rows(), masterRows);
}

TEST_F(CleanEndTest, ALinkPutInTheCopysPlaceAfterACleanEndIsNotFollowed) {
    ASSERT_EQ(run()->install(), CopyResult::Copied);
    run()->markCleanEnd();
    const fs::path elsewhere = root / "elsewhere.db";
    // A rename keeps the content and the modification time, so seen through the link the file
    // still looks like the one recorded.
    fs::rename(installed(), elsewhere);
    fs::create_symlink(elsewhere, installed());
    const auto before = fs::last_write_time(elsewhere);

    auto next = run();
    EXPECT_EQ(next->checkForUpdateDB(), UpgradeResult::Repaired);
    EXPECT_TRUE(said(everyPage));
    EXPECT_FALSE(fs::is_symlink(installed()));
    EXPECT_EQ(fs::last_write_time(elsewhere), before) << "the link's target is never written";
    EXPECT_EQ(rows(), masterRows);
}

TEST_F(CleanEndTest, ASecondStartInTheSameRunOnlyGlances) {
    ASSERT_EQ(run()->install(), CopyResult::Copied);
    // The same object serves both checks, since run() would stand for a new process.
    auto app = run();
    ASSERT_EQ(app->checkForUpdateDB(), UpgradeResult::NotNeeded);
    EXPECT_TRUE(said(everyPage)) << "no clean end was recorded after the install";
    console.clear();
    // The startup scene built again for an opened notification, with no clean end in between.
    EXPECT_EQ(app->checkForUpdateDB(), UpgradeResult::NotNeeded);
    EXPECT_FALSE(said(everyPage));
}

TEST_F(CleanEndTest, AResumeTakesTheRecordAway) {
    ASSERT_EQ(run()->install(), CopyResult::Copied);
    auto app = run();
    app->markCleanEnd();
    EXPECT_TRUE(files->exists("phrases.db.clean", Directory::ApplicationSupport));
    app->markRunning();
    EXPECT_FALSE(files->exists("phrases.db.clean", Directory::ApplicationSupport));
}

TEST_F(CleanEndTest, AGlanceThatFindsNoQuoteChecksEveryPage) {
    ASSERT_EQ(run()->install(), CopyResult::Copied);
    run()->markCleanEnd();
    // Emptied behind the app's back, with the time and the header's counters put back as the
    // record knows them (the size does not change): only the glance can tell.
    const auto time = fs::last_write_time(installed());
    std::string header(32, '\0');
    std::ifstream(installed(), std::ios::binary).read(header.data(), 32);
    // Deleted rows leave their pages in the file as free ones, which is why the size holds. The
    // temporary connection closes at the end of the statement, before the header is patched.
    SQLite::Database(installed().string(), SQLite::OPEN_READWRITE).exec("DELETE FROM tabla");
    {
        // Opening for both reading and writing keeps the content; writing alone would truncate the
        // file.
        std::fstream f(installed(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(24);
        f.write(header.data() + 24, 8);
    }
    // Has to come after the block above, because closing the stream flushes it and would move the
    // time again.
    fs::last_write_time(installed(), time);

    auto next = run();
    EXPECT_EQ(next->checkForUpdateDB(), UpgradeResult::Repaired);
    EXPECT_TRUE(said(everyPage));
    EXPECT_EQ(rows(), masterRows);
}

}  // namespace
