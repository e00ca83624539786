/*
 * Exercises the directory-backed file store on real folders, each test inside a scratch directory
 * of its own. The first tests plant a umask, an open folder or a symbolic link before constructing
 * the store, because folder setup and its console messages happen in the constructor. The fixture
 * tests start from an already built store and go through write, read, exists, remove and path.
 * Results are checked on the disk itself as well as through the store's answers.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/directory_files.h"
#include "support/scratch.h"

namespace platform {
namespace {
namespace fs = std::filesystem;

// Uses lstat, so a link reports its own mode and not its target's. The mask drops the file type
// bits, and a path that can't be read gives 0, which matches none of the modes expected here.
mode_t modeOf(const fs::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

// The umask belongs to the whole process, so the destructor puts the old one back even when a
// failed ASSERT leaves the test early.
struct UmaskGuard {
    mode_t old;
    explicit UmaskGuard(mode_t mask) : old(::umask(mask)) {}
    ~UmaskGuard() { ::umask(old); }
};

TEST(TemporaryDirectory, IsPrivateWhateverTheUmask) {
    testkit::ScratchDir dir;
    // Must come before the store is built: with nothing masked, a folder made with the usual 0777
    // would stay 0777, so 0700 can't come from the environment.
    UmaskGuard permissive(0);
    DirectoryFiles files(dir.path / "res", dir.path / "data");
    EXPECT_EQ(files.directory(Directory::Temporary), dir.path / "data" / "tmp");
    EXPECT_EQ(modeOf(dir.path / "data" / "tmp"), 0700u);
}

TEST(TemporaryDirectory, AnOpenFolderLeftThereIsClosedAgain) {
    testkit::ScratchDir dir;
    // The chmod that follows is needed because creation is filtered by the umask: under 022 the
    // folder would start as 0755.
    fs::create_directories(dir.path / "data" / "tmp");
    ::chmod((dir.path / "data" / "tmp").c_str(), 0777);
    DirectoryFiles files(dir.path / "res", dir.path / "data");
    EXPECT_EQ(modeOf(dir.path / "data" / "tmp"), 0700u);
}

TEST(TemporaryDirectory, ALinkInItsPlaceIsRefused) {
    testkit::ScratchDir dir;
    const fs::path elsewhere = dir.path / "shared";
    fs::create_directories(elsewhere);
    ::chmod(elsewhere.c_str(), 0755);
    fs::create_directories(dir.path / "data");
    fs::create_directory_symlink(elsewhere, dir.path / "data" / "tmp");
    testkit::ConsoleLines console;
    DirectoryFiles files(dir.path / "res", dir.path / "data", console.console());
    EXPECT_EQ(console.lines.size(), 1u);
    EXPECT_EQ(modeOf(elsewhere), 0755u);  // the link's target is not taken over
}

// Followed, a link in the place of "support" or "documents" would put the quote database and the
// favourites wherever it points: the link is moved aside and the app gets folders of its own.
TEST(DataFolders, ALinkInThePlaceOfSupportOrDocumentsIsMovedAsideNotFollowed) {
    for (const char* name : {"support", "documents"}) {
        SCOPED_TRACE(name);
        // A fresh directory and console for each name keep the count of one message exact.
        testkit::ScratchDir dir;
        const fs::path elsewhere = dir.path / "elsewhere";
        fs::create_directories(elsewhere);
        fs::create_directories(dir.path / "data");
        fs::create_directory_symlink(elsewhere, dir.path / "data" / name);
        // The zero offset makes the time stamp in the moved link's name the same on any machine.
        ManualWallClock clock(1767323045, 0);  // 2026-01-02 03:04:05 UTC
        testkit::ConsoleLines console;
        DirectoryFiles files(dir.path / "res", dir.path / "data", console.console(), &clock);

        const fs::path aside = dir.path / "data" / (std::string(name) + ".link-20260102-030405");
        EXPECT_TRUE(fs::is_symlink(aside));
        // symlink_status doesn't follow links, so a link to a directory would fail here.
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(dir.path / "data" / name)));
        const Directory which = std::string(name) == "support" ? Directory::ApplicationSupport : Directory::Documents;
        // Without a successful write, the emptiness check below would prove nothing.
        ASSERT_TRUE(files.write("phrases.db", which, "favourites"));
        EXPECT_TRUE(fs::is_empty(elsewhere)) << "nothing is written where the link pointed";
        ASSERT_EQ(console.lines.size(), 1u);
        EXPECT_NE(console.lines[0].find("symbolic link"), std::string::npos) << console.lines[0];
        EXPECT_NE(console.lines[0].find(aside.string()), std::string::npos) << console.lines[0];
    }
}

class FilesTest : public ::testing::Test {
protected:
    // Declared before the store, which is built from its path and destroyed first.
    testkit::ScratchDir dir;
    DirectoryFiles files{dir.path / "res", dir.path / "data"};
};

TEST_F(FilesTest, WholeFileWriteReadRemove) {
    ASSERT_TRUE(files.write("share_velmora.jpeg", Directory::Temporary, std::string(10000, 'x')));
    ASSERT_TRUE(files.write("share_velmora.jpeg", Directory::Temporary, "short"));
    EXPECT_EQ(files.read("share_velmora.jpeg", Directory::Temporary), "short");  // replaced, not overwritten in place
    EXPECT_TRUE(files.exists("share_velmora.jpeg", Directory::Temporary));
    EXPECT_FALSE(files.exists("share_velmora.jpeg", Directory::Documents));
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(files.directory(Directory::Temporary)), fs::directory_iterator()),
              1);

    EXPECT_TRUE(files.remove("share_velmora.jpeg", Directory::Temporary));
    EXPECT_FALSE(files.remove("share_velmora.jpeg", Directory::Temporary));
    EXPECT_EQ(files.read("share_velmora.jpeg", Directory::Temporary), std::nullopt);

    // The test never creates "sub", so the write has to.
    ASSERT_TRUE(files.write("sub/phrases.db", Directory::ApplicationSupport, "db"));
    EXPECT_EQ(files.read("sub/phrases.db", Directory::ApplicationSupport), "db");
}

TEST_F(FilesTest, ResourcesAreReadOnly) {
    fs::create_directories(dir.path / "res" / "assets" / "database");
    {
        // Written with stdio because the store refuses writes to resources; closing flushes the
        // text before it is read.
        std::FILE* f = std::fopen((dir.path / "res" / "assets" / "database" / "phrases.db").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("master", f);
        std::fclose(f);
    }
    EXPECT_EQ(files.read("assets/database/phrases.db", Directory::Resource), "master");
    EXPECT_FALSE(files.write("assets/database/phrases.db", Directory::Resource, "changed"));
    EXPECT_FALSE(files.remove("assets/database/phrases.db", Directory::Resource));
    EXPECT_EQ(files.read("assets/database/phrases.db", Directory::Resource), "master");
}

TEST_F(FilesTest, NamesCannotLeaveTheirDirectory) {
    // "a/../../x" starts inside the folder, but "a/.." cancels out and leaves "../x".
    for (const char* name : {"", "/etc/passwd", "../preferences.db", "a/../../x", ".."}) {
        EXPECT_EQ(files.path(name, Directory::Documents), std::nullopt) << name;
        EXPECT_FALSE(files.write(name, Directory::Documents, "x")) << name;
    }
    // This is where "../preferences.db" would land from the documents folder.
    EXPECT_FALSE(fs::exists(dir.path / "data" / "preferences.db"));
    EXPECT_EQ(files.path("./a//b.png", Directory::Documents), dir.path / "data" / "documents" / "a" / "b.png");
}

}  // namespace
}  // namespace platform
