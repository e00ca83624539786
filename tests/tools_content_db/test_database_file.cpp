/*
 * Tries the content tools' SQLite access on small files: opening, binding values, transactions,
 * the look-up of columns and unique indexes, and last the function that finds the app's folders. A
 * test works in a temporary folder of its own, prepares a database there with the fixture's
 * helpers and opens the same path with DatabaseFile::open, which fills a message when it refuses.
 * What was stored is read back by path through readTabla or dumpAll, so the tested class does not
 * vouch for itself.
 */
#include "tools/content_db/database_file.h"
#include "tools/content_db/working_copy.h"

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
    EXPECT_FALSE(std::filesystem::exists(missing));

    const auto page = dir.path() / "page.html";
    // SQLite notices a wrong header only at its first read, so open has to touch the content to
    // refuse this page. The stream is a temporary and is closed, with the text on disk, before
    // open is called.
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
    EXPECT_TRUE(db->columns("nothing").empty());

    ASSERT_TRUE(db->begin());
    // Pasted into the SQL, this text could end the statement early; bound as a parameter it must
    // come back unchanged.
    const std::string quoted = R"(Ele disse "sim"; DROP TABLE tabla; --)";
    EXPECT_EQ(db->exec("INSERT INTO tabla (phrase, author, c1) VALUES (?, ?, ?)",
                       {Value{quoted}, Value{std::monostate{}}, Value{std::int64_t{2}}}),
              0);
    // A broken constraint undoes only its own statement in SQLite, so the first row is still there
    // for the commit.
    EXPECT_NE(db->exec("INSERT INTO tabla (phrase) VALUES (?)", {Value{quoted}}), 0) << "phrase is unique";
    EXPECT_NE(db->lastError().find("UNIQUE"), std::string::npos);
    ASSERT_TRUE(db->commit());

    const auto rows = toolstest::readTabla(path);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].phrase, quoted);
    EXPECT_FALSE(rows[0].author);
    EXPECT_EQ(rows[0].columnsSet, std::vector<int>{1});
}

TEST(DatabaseFile, TellsAUniqueColumnFromOneInAWiderIndex) {
    testsupport::TempDir dir;
    const auto unique = dir.path() / "unique.db";
    const auto plain = dir.path() / "plain.db";
    toolstest::createTabla(unique);
    toolstest::createTabla(plain, false);
    // This index allows one phrase with two authors, so isUnique must not be content with finding
    // the phrase somewhere in a unique index.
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
    // Asserted, since after a failed insert the comparison below would pass with nothing to roll
    // back.
    ASSERT_EQ(db->exec("INSERT INTO tabla (phrase) VALUES ('x')"), 0);
    db->rollback();
    EXPECT_EQ(toolstest::dumpAll(path), before);
}

TEST(AppFolders, FindsTheWorkingCopyAsTheAppDoesButNeverInAMissingFolder) {
    testsupport::TempDir dir;
    std::string error;
    EXPECT_FALSE(tools::content::appFolders(dir.path(), dir.path() / "typo", error));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "typo"));
    EXPECT_FALSE(error.empty());

    // The string may still hold the earlier message, so success is judged by the returned value.
    const auto folders = tools::content::appFolders(dir.path(), dir.path(), error);
    ASSERT_TRUE(folders);
    EXPECT_EQ(folders->workingCopy, dir.path() / "support" / "phrases.db");
    EXPECT_EQ(folders->documents, dir.path() / "documents");
}

}  // namespace
