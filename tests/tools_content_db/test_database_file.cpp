/*
 * Exercises DatabaseFile and appFolders on real SQLite files, each test in a temporary folder of
 * its own. The fixture helpers prepare and read back the files apart from the connection under
 * test, so a check sees what was really saved. A write goes through open, begin, exec and then
 * commit or rollback. A missing, foreign or read-only file is refused by open, with the reason in
 * the error string, while a locked one opens and is refused only at begin, with the reason in
 * lastError().
 */
#include "tools/content_db/database_file.h"
#include "tools/content_db/working_copy.h"

#include "platform/directory_files.h"
#include "tests/support/temp_dir.h"
#include "tests/tools_content_db/tabla_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using tools::content::DatabaseFile;
using tools::content::Value;

TEST(DatabaseFile, RefusesWhatIsNoDatabaseAndCreatesNothing) {
    testsupport::TempDir dir;
    std::string error;
    const auto missing = dir.path() / "phrases.db";
    EXPECT_FALSE(DatabaseFile::open(missing, error));
    EXPECT_NE(error.find("does not exist"), std::string::npos);
    // SQLite can create a file that is not there when it opens it, so the refusal alone would not
    // show that nothing was left behind.
    EXPECT_FALSE(std::filesystem::exists(missing));

    const auto page = dir.path() / "page.html";
    // SQLite does not read a file's header when it opens it but at the first access, so open has
    // to read something to notice that this is no database.
    std::ofstream(page) << "<html><body>not a database, but long enough to look like a header</body></html>";
    EXPECT_FALSE(DatabaseFile::open(page, error));
    EXPECT_NE(error.find("cannot be opened as a database"), std::string::npos);

    EXPECT_FALSE(DatabaseFile::open(dir.path(), error)) << "a folder is no database";
}

TEST(DatabaseFile, BindsNullTextAndNumbersAndKeepsARunWhenOneStatementIsRefused) {
    testsupport::TempDir dir;
    const auto path = dir.path() / "phrases.db";
    toolstest::createTabla(path);
    std::string error;
    auto db = DatabaseFile::open(path, error);
    ASSERT_TRUE(db) << error;
    EXPECT_TRUE(db->columns("tabla").contains("c45"));
    // An unknown table gives an empty set, not an error.
    EXPECT_TRUE(db->columns("nothing").empty());

    ASSERT_TRUE(db->begin());
    // Pasted into the statement, this text could break it or add one of its own. Coming back
    // unchanged, it shows that values are bound.
    const std::string quoted = R"(Ele disse "sim"; DROP TABLE tabla; --)";
    EXPECT_EQ(db->exec("INSERT INTO tabla (phrase, author, c1) VALUES (?, ?, ?)",
                       {Value{quoted}, Value{std::monostate{}}, Value{std::int64_t{2}}}),
              0);
    // A UNIQUE violation undoes only its own statement by default and leaves the transaction open.
    // The first row is therefore still there for the commit below.
    EXPECT_NE(db->exec("INSERT INTO tabla (phrase) VALUES (?)", {Value{quoted}}), 0) << "phrase is unique";
    EXPECT_NE(db->lastError().find("UNIQUE"), std::string::npos);
    ASSERT_TRUE(db->commit());

    const auto rows = toolstest::readTabla(path);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].phrase, quoted);
    // The bound monostate arrives as NULL, which readTabla gives as an empty optional and not as
    // empty text.
    EXPECT_FALSE(rows[0].author);
    EXPECT_EQ(rows[0].columnsSet, std::vector<int>{1});
}

TEST(DatabaseFile, RefusesAFileItCouldOnlyRead) {
    testsupport::TempDir dir;
    const auto path = dir.path() / "phrases.db";
    toolstest::createTabla(path);
    toolstest::makeReadOnly(path);
    std::string error;
    // SQLite itself falls back to read-only access without an error, so open must ask for the
    // state to refuse here and not at the first write.
    EXPECT_FALSE(DatabaseFile::open(path, error));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
}

TEST(DatabaseFile, TellsARowThatIsThereAlreadyFromOtherRefusals) {
    testsupport::TempDir dir;
    const auto path = dir.path() / "phrases.db";
    toolstest::createTabla(path);
    toolstest::run(path, "CREATE TABLE checked (id INTEGER PRIMARY KEY, n INTEGER CHECK (n > 0) NOT NULL)");
    toolstest::run(path, "INSERT INTO tabla (id, phrase) VALUES (1, 'Um'); INSERT INTO checked VALUES (1, 1)");
    std::string error;
    auto db = DatabaseFile::open(path, error);
    ASSERT_TRUE(db) << error;
    struct Case {
        std::string sql;
        bool duplicate;
    };
    // The first two repeat a phrase and an id, both of which count as already there. The next two
    // also break a constraint, but CHECK and NOT NULL say nothing about an existing row. NULL
    // passes a CHECK, so the fourth fails on NOT NULL alone. The last fails because there is no
    // such table.
    const Case cases[] = {
        {"INSERT INTO tabla (phrase) VALUES ('Um')", true},
        {"INSERT INTO tabla (id, phrase) VALUES (1, 'Dois')", true},
        {"INSERT INTO checked VALUES (2, -1)", false},
        {"INSERT INTO checked VALUES (3, NULL)", false},
        {"INSERT INTO nothing VALUES (1)", false},
    };
    // All cases share one connection, so the third also shows that the answer does not stick from
    // the duplicate before it.
    for (const auto& c : cases) {
        EXPECT_NE(db->exec(c.sql), 0) << c.sql;
        EXPECT_EQ(db->lastRefusedAsDuplicate(), c.duplicate) << c.sql;
    }
    EXPECT_EQ(db->exec("UPDATE tabla SET c1 = 2 WHERE id = 1"), 0);
    EXPECT_EQ(db->changes(), 1);
    // An UPDATE that matches no row succeeds, so only changes() tells it from one that did
    // something.
    EXPECT_EQ(db->exec("UPDATE tabla SET c1 = 2 WHERE id = 99"), 0);
    EXPECT_EQ(db->changes(), 0);
}

TEST(DatabaseFile, WaitsForAnotherProgramsLockAndGivesUpAfterItsTimeout) {
    testsupport::TempDir dir;
    const auto path = dir.path() / "phrases.db";
    toolstest::createTabla(path);
    toolstest::WriteLock other(path);
    std::string error;
    // The lock goes while the run waits for it: the run goes on as if it had never been there.
    std::vector<std::string> said;
    // The callback frees the lock from inside the wait, so the test needs no second thread. The
    // ten minutes are never used up; they only keep a slow machine from running into the timeout.
    auto waiting = DatabaseFile::open(path, error, {std::chrono::minutes(10), [&](std::string_view line) {
                                                        said.emplace_back(line);
                                                        other.release();
                                                    }});
    ASSERT_TRUE(waiting) << error;
    ASSERT_TRUE(waiting->begin()) << waiting->lastError();
    // The wait is announced once, not at every new try.
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("is locked by another program"), std::string::npos) << said[0];
    EXPECT_EQ(waiting->exec("INSERT INTO tabla (phrase) VALUES ('x')"), 0);
    EXPECT_TRUE(waiting->commit());
    EXPECT_EQ(toolstest::readTabla(path).size(), 1u);

    // A lock that stays is given up on.
    toolstest::WriteLock stays(path);
    auto impatient = DatabaseFile::open(path, error, {std::chrono::milliseconds(0), {}});
    ASSERT_TRUE(impatient) << error;
    // Opening succeeded despite the lock and begin fails, so begin takes the write lock at once
    // and a run learns of it before its first statement.
    EXPECT_FALSE(impatient->begin());
    EXPECT_NE(impatient->lastError().find("locked"), std::string::npos) << impatient->lastError();
}

TEST(DatabaseFile, TellsAUniqueColumnFromOneInAWiderIndex) {
    testsupport::TempDir dir;
    const auto unique = dir.path() / "unique.db";
    const auto plain = dir.path() / "plain.db";
    toolstest::createTabla(unique);
    toolstest::createTabla(plain, false);
    // This index allows the same phrase twice with different authors, so it does not make phrase
    // unique by itself.
    toolstest::run(plain, "CREATE UNIQUE INDEX pair ON tabla (phrase, author)");
    std::string error;
    EXPECT_TRUE(DatabaseFile::open(unique, error)->isUnique("tabla", "phrase"));
    EXPECT_FALSE(DatabaseFile::open(unique, error)->isUnique("tabla", "author"));
    EXPECT_FALSE(DatabaseFile::open(plain, error)->isUnique("tabla", "phrase"));
}

TEST(DatabaseFile, RollbackLeavesTheFileAsItWas) {
    testsupport::TempDir dir;
    const auto path = dir.path() / "phrases.db";
    toolstest::createTabla(path);
    const auto before = toolstest::dumpAll(path);
    std::string error;
    auto db = DatabaseFile::open(path, error);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->begin());
    // The insert must succeed first, or an unchanged file would say nothing about the rollback.
    ASSERT_EQ(db->exec("INSERT INTO tabla (phrase) VALUES ('x')"), 0);
    db->rollback();
    EXPECT_EQ(toolstest::dumpAll(path), before);
}

TEST(AppFolders, FindTheWorkingCopyAsTheAppDoesAndNeverTouchAFolderWithoutOne) {
    testsupport::TempDir dir;
    std::string error;
    // A mistyped folder is refused and, as the next check shows, not created.
    EXPECT_FALSE(tools::content::appFolders(dir.path() / "typo", error));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "typo"));
    EXPECT_FALSE(error.empty());

    // A folder that is no install, as /var: a world-writable tmp/ keeps its mode and nothing is added.
    const auto var = dir.path() / "var";
    std::filesystem::create_directories(var / "tmp");
    std::filesystem::permissions(var / "tmp", std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
    EXPECT_FALSE(tools::content::appFolders(var, error));
    EXPECT_NE(error.find("support/phrases.db"), std::string::npos) << error;
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(var)) entries.push_back(entry.path().filename());
    EXPECT_EQ(entries, std::vector<std::string>{"tmp"});
    EXPECT_EQ(std::filesystem::status(var / "tmp").permissions(),
              std::filesystem::perms::all | std::filesystem::perms::sticky_bit);

    // The app's own files object, on an install of its own, says where the working copy is.
    const auto install = dir.path() / "install";
    // The expected paths come from the app's own class and not from literals, so the test fails if
    // the tools and the app stop agreeing on the layout.
    const platform::DirectoryFiles files(dir.path(), install);
    toolstest::createTabla(files.directory(platform::Directory::ApplicationSupport) / "phrases.db");
    const auto folders = tools::content::appFolders(install, error);
    ASSERT_TRUE(folders) << error;
    EXPECT_EQ(folders->workingCopy, files.directory(platform::Directory::ApplicationSupport) / "phrases.db");
    EXPECT_EQ(folders->documents, files.directory(platform::Directory::Documents));
}

}  // namespace
