// The simulator's data folder and its stores are the user's alone, whatever the umask and
// whoever made the folder first.
#include "platform/desktop/data_dir.h"
#include "platform/desktop/desktop_platform.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "support/scratch.h"

namespace platform::desktop {
namespace {

namespace fs = std::filesystem;

// A failed lstat is reported here with the path, and the zeroed struct then makes the result 0.
unsigned modeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

// The umask most systems run with, so that files the code does not make private show 0644.
struct UsualUmask {
    // One call sets the new mask and returns the old one, which the destructor restores for the
    // rest of the process.
    mode_t old = ::umask(022);
    ~UsualUmask() { ::umask(old); }
};

TEST(DataDir, MadeOrTakenPrivate) {
    UsualUmask umask;
    testkit::ScratchDir scratch;
    // The parent "a" does not exist either, so the whole path has to be made.
    const auto fresh = scratch.path / "a" / "fresh";
    std::string error;
    ASSERT_TRUE(prepareDataDir(fresh, &error)) << error;
    EXPECT_EQ(modeOf(fresh), 0700u);

    const auto older = scratch.path / "older";  // as earlier runs left it
    fs::create_directory(older);
    ::chmod(older.c_str(), 0755);
    // 0755 let others read the folder but not write to it, so it is accepted and narrowed to 0700.
    ASSERT_TRUE(prepareDataDir(older, &error)) << error;
    EXPECT_EQ(modeOf(older), 0700u);
}

TEST(DataDir, RefusedWhenOthersCouldHavePreparedIt) {
    testkit::ScratchDir scratch;
    const auto open = scratch.path / "open";
    // Unlike the 0755 case above, this one is not repaired: others may already have put files in
    // it, and changing the mode would not remove them.
    fs::create_directory(open);
    ::chmod(open.c_str(), 0777);
    std::string error;
    EXPECT_FALSE(prepareDataDir(open, &error));
    EXPECT_NE(error.find("writable by other users"), std::string::npos) << error;

    const auto target = scratch.path / "target";
    fs::create_directory(target);
    // The target is an ordinary folder of the same user, so the link itself is the reason for the
    // refusal.
    fs::create_directory_symlink(target, scratch.path / "link");
    EXPECT_FALSE(prepareDataDir(scratch.path / "link", &error));

    std::ofstream(scratch.path / "file") << "x";
    EXPECT_FALSE(prepareDataDir(scratch.path / "file", &error));

    // Kept last because it ends the test for ordinary users; the checks above have already run by
    // then.
    if (::geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
    const auto theirs = scratch.path / "theirs";
    // Made with mode 0700, so that ownership is all that can be objected to.
    fs::create_directory(theirs);
    ::chmod(theirs.c_str(), 0700);
    ASSERT_EQ(::chown(theirs.c_str(), 4242, 4242), 0);
    EXPECT_FALSE(prepareDataDir(theirs, &error));
    EXPECT_NE(error.find("belongs to another user"), std::string::npos) << error;
}

TEST(DataDir, EveryStoreIsPrivateWhoeverMadeTheFolder) {
    UsualUmask umask;
    testkit::ScratchDir scratch;
    const auto data = scratch.path / "data";
    fs::create_directory(data);
    ::chmod(data.c_str(), 0755);
    std::ofstream(data / "preferences.db");  // left 0644 by an earlier run
    ::chmod((data / "preferences.db").c_str(), 0644);
    {
        // The inner block destroys the platform before the modes are read.
        DesktopOptions options;
        options.externalCalls = ExternalCalls::RecordOnly;
        // Pictures and resources also point into the scratch folder, so the run stays out of the
        // user's own.
        options.picturesDir = scratch.path / "Pictures";
        options.resourceDir = scratch.path / "res";
        options.console = [](std::string_view) {};
        auto os = makeDesktopPlatform(*findDeviceProfile("android-phone"), data, std::move(options));
        ASSERT_TRUE(os->preferences().write("app", {{"notifTime", 0}}));
    }
    EXPECT_EQ(modeOf(data), 0700u);
    // The test made preferences.db with 0644, which must be narrowed; the other two are created by
    // the platform and would come out as 0644 under this umask if left to the default.
    for (const char* store : {"preferences.db", "notifications.db", "permissions.db"}) EXPECT_EQ(modeOf(data / store), 0600u) << store;
}

}  // namespace
}  // namespace platform::desktop
