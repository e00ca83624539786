/*
 * Puts something unusable at the path of the preference store, opens DesktopPreferences on it, and
 * checks that the old thing ends up beside it under a dated name while an empty store takes its
 * place. The suffix tells the cases apart: corrupt, link, not-a-file or unreadable. The
 * parameterised tests take a function that prepares the path, so a new kind of damage is a new
 * table entry. A ManualWallClock set to damageTime makes the dated names predictable, and
 * ConsoleLines collects what the store reports. Opening the same path a second time shows that the
 * replacement lasts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include <SQLiteCpp/Database.h>

#include "platform/atomic_file.h"
#include "platform/desktop/desktop_preferences.h"
#include "support/kept_out.h"
#include "support/scratch.h"

#include <sys/stat.h>

namespace platform {
namespace {
namespace fs = std::filesystem;
using ::testing::HasSubstr;

// 2026-01-02 03:04:05 UTC: the moment in the set-aside file's name.
constexpr std::int64_t damageTime = 1767323045;
// The stamp is damageTime as year, month, day, then hour, minute, second in UTC. Change the two
// together, or the tests look for a name that is not there.
constexpr const char* asideName = "preferences.db.corrupt-20260102-030405";

// Leaves a closed, sound store of about 20 KB of values (200 keys of 100 characters), enough to
// pass the size check in DamagedPages. It includes "key1", which later tests ask for to see
// whether old data shows through. A failed ASSERT_TRUE returns from this helper, not from its
// caller.
void writeRealStore(const fs::path& file) {
    ManualWallClock clock(0, 0);
    desktop::DesktopPreferences p(file, clock, {});
    Record r;
    for (int i = 0; i < 200; ++i) r.insert_or_assign("key" + std::to_string(i), std::string(100, 'x'));
    ASSERT_TRUE(p.write("app", r));
}

struct DamageCase {
    // Also becomes the last part of the test's name, so it must be unique and hold no spaces or
    // dashes.
    const char* name;
    // Gets a path where nothing exists yet and must leave something there. It returns void because
    // gtest's ASSERT macros compile only in functions that do.
    std::function<void(const fs::path&)> damage;
};

// gtest finds this by argument lookup and shows the name in its messages; without it the parameter
// is printed as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedStore : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStore, IsSetAsideAndReplacedByAnEmptyStore) {
    testkit::ScratchDir dir;
    const fs::path file = dir.path / "preferences.db";
    GetParam().damage(file);
    // Asked before the store opens, because opening moves the thing away. The folder case is the
    // one where this is false, and its content is then not compared.
    const bool wasFile = fs::is_regular_file(file);
    const auto before = readWholeFile(file);

    ManualWallClock clock(damageTime, 0);
    testkit::ConsoleLines console;
    {
        desktop::DesktopPreferences p(file, clock, console.console());
        // Nothing has been read or written yet, so the line comes from the constructor itself.
        // ASSERT stops the test before lines[0] could index an empty vector.
        ASSERT_EQ(console.lines.size(), 1u);
        EXPECT_THAT(console.lines[0], HasSubstr("moved aside"));
        EXPECT_THAT(console.lines[0], HasSubstr(asideName));
        // The app then starts as on a first start.
        EXPECT_EQ(p.number("app", "indiceDelTema"), std::nullopt);
        // DamagedPages and Truncated start from a store that held this key, so a value here would
        // mean old data had been carried over.
        EXPECT_EQ(p.text("app", "key1"), std::nullopt);
        ASSERT_TRUE(p.write("app", {{"indiceDelTema", 2}}));
    }
    const fs::path aside = dir.path / asideName;
    ASSERT_TRUE(fs::exists(aside));
    if (wasFile) {
        EXPECT_EQ(readWholeFile(aside), before);  // kept as it was, for whoever looks into it
    }

    // The first store was closed at the end of its block, so the 2 is read back from disk, as a
    // double. The line count staying at 1 shows that the replacement was accepted as a sound
    // store.
    desktop::DesktopPreferences reopened(file, clock, console.console());
    EXPECT_EQ(reopened.number("app", "indiceDelTema"), 2.0);
    EXPECT_EQ(console.lines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedStore,
    ::testing::Values(DamageCase{"NotADatabase",
                                 [](const fs::path& f) {
                                     // An SQLite file begins with a fixed text header, so a file
                                     // of one repeated letter is refused as no database at all.
                                     ASSERT_TRUE(writeFileAtomically(f, std::string(8192, 'Z')));
                                 }},
                      DamageCase{"DamagedPages",
                                 [](const fs::path& f) {
                                     writeRealStore(f);
                                     auto bytes = *readWholeFile(f);
                                     // More than 12288 bytes, so the loop below has well over one
                                     // block of 4096 to spoil.
                                     ASSERT_GT(bytes.size(), 3 * 4096u);
                                     // The first 4096 bytes, header included, stay intact, so the
                                     // file still looks like a database at its start. Past them
                                     // byte i becomes the low eight bits of i * 7: 0 at 4096
                                     // (28672 is 112 * 256), then 7 at 4097.
                                     for (std::size_t i = 4096; i < bytes.size(); ++i)
                                         bytes[i] = static_cast<char>(i * 7);
                                     ASSERT_TRUE(writeFileAtomically(f, bytes));
                                 }},
                      DamageCase{"Truncated",
                                 [](const fs::path& f) {
                                     writeRealStore(f);
                                     const auto bytes = *readWholeFile(f);
                                     // Keeps 4196 bytes: the first 4096 and a scrap of what
                                     // followed, while the header still describes the longer
                                     // database.
                                     ASSERT_TRUE(writeFileAtomically(f, bytes.substr(0, 4096 + 100)));
                                 }},
                      DamageCase{"TablesOfAnotherShape",
                                 [](const fs::path& f) {
                                     // This database is sound to SQLite; it differs in its
                                     // columns, having just `name`. It is closed when the lambda
                                     // returns, before the store opens the file.
                                     SQLite::Database db(f, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
                                     db.exec("CREATE TABLE preference (name TEXT)");
                                 }},
                      DamageCase{"FolderInItsPlace", [](const fs::path& f) { fs::create_directory(f); }}),
    [](const auto& p) { return std::string(p.param.name); });

// A second damaged file in the same second does not overwrite the first one set aside.
TEST(DamagedStoreAside, TwoInOneSecondKeepBoth) {
    testkit::ScratchDir dir;
    const fs::path file = dir.path / "preferences.db";
    // Nothing moves this clock on, so both files are set aside with the same stamp.
    ManualWallClock clock(damageTime, 0);
    ASSERT_TRUE(writeFileAtomically(file, std::string(4096, 'Z')));
    { desktop::DesktopPreferences p(file, clock, {}); }
    // The first store has to be closed by now, since this replaces its database file.
    ASSERT_TRUE(writeFileAtomically(file, std::string(4096, 'Y')));
    desktop::DesktopPreferences again(file, clock, {});
    EXPECT_EQ(readWholeFile(dir.path / asideName), std::string(4096, 'Z'));
    // The later file gets the "-2"; the earlier one keeps the plain name and its content.
    EXPECT_EQ(readWholeFile(dir.path / (std::string(asideName) + "-2")), std::string(4096, 'Y'));
    EXPECT_TRUE(again.write("app", {{"rate", "0"}}));
}

// An empty file is what SQLite makes of a new database: a first start, not damage.
TEST(DamagedStoreAside, EmptyFileIsAFreshStore) {
    testkit::ScratchDir dir;
    const fs::path file = dir.path / "preferences.db";
    ASSERT_TRUE(writeFileAtomically(file, ""));
    ManualWallClock clock(damageTime, 0);
    testkit::ConsoleLines console;
    desktop::DesktopPreferences p(file, clock, console.console());
    EXPECT_TRUE(p.write("app", {{"indiceDelTema", 3}}));
    EXPECT_EQ(p.number("app", "indiceDelTema"), 3.0);
    EXPECT_TRUE(console.lines.empty());
    // With this clock, a file taken for damaged would have been moved to exactly this name.
    EXPECT_FALSE(fs::exists(dir.path / asideName));
}

// What is not the store's file at all takes its name: never followed, never waited on, moved
// aside for what it is and replaced by an empty store, and the thing it pointed to left alone.
struct InPlaceCase {
    const char* name;
    // `file` is the store's path, still free; `elsewhere` is a sound store outside it, which the
    // Link case points to.
    std::function<void(const fs::path& file, const fs::path& elsewhere)> plant;
    const char* aside;
    const char* said;
    // The type of the moved thing itself, not of what it leads to.
    fs::file_type asideType;
};

void PrintTo(const InPlaceCase& c, std::ostream* os) { *os << c.name; }

class SomethingInItsPlace : public ::testing::TestWithParam<InPlaceCase> {};

TEST_P(SomethingInItsPlace, IsMovedAsideUntouchedAndAnEmptyStoreServes) {
    testkit::ScratchDir dir;
    const fs::path file = dir.path / "preferences.db";
    const fs::path elsewhere = dir.path / "outside.db";
    // Holds "key1", so a store that followed the link would return a value for it below.
    writeRealStore(elsewhere);
    const auto outside = readWholeFile(elsewhere);
    GetParam().plant(file, elsewhere);

    ManualWallClock clock(damageTime, 0);
    testkit::ConsoleLines console;
    {
        desktop::DesktopPreferences p(file, clock, console.console());
        EXPECT_EQ(p.text("app", "key1"), std::nullopt) << "nothing is read through it";
        ASSERT_TRUE(p.write("app", {{"indiceDelTema", 4}}));
    }
    // Counted after the read and the write, so neither added a line to the one about the move.
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_THAT(console.lines[0], HasSubstr(GetParam().said));
    EXPECT_THAT(console.lines[0], HasSubstr(GetParam().aside));
    // symlink_status does not follow links. Plain status would report the dangling link as not
    // found and the other as a regular file.
    EXPECT_EQ(fs::symlink_status(dir.path / GetParam().aside).type(), GetParam().asideType) << "moved as it was";
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << "a store of the app's own now";
    // A write that went through the link would have changed these bytes.
    EXPECT_EQ(readWholeFile(elsewhere), outside) << "what a link pointed to is not written";
    desktop::DesktopPreferences reopened(file, clock, {});
    EXPECT_EQ(reopened.number("app", "indiceDelTema"), 4.0);
}

// A dangling link still holds the name although fs::exists, which follows links, says nothing is
// there. Opening a FIFO just for reading waits for a writer, and none comes here, so a store that
// did so would hang the test instead of failing it.
INSTANTIATE_TEST_SUITE_P(
    Planted, SomethingInItsPlace,
    ::testing::Values(InPlaceCase{"Link", [](const fs::path& f, const fs::path& to) { fs::create_symlink(to, f); },
                                  "preferences.db.link-20260102-030405", "symbolic link", fs::file_type::symlink},
                      InPlaceCase{"DanglingLink",
                                  [](const fs::path& f, const fs::path&) { fs::create_symlink("/nowhere/x.db", f); },
                                  "preferences.db.link-20260102-030405", "symbolic link", fs::file_type::symlink},
                      InPlaceCase{"Fifo",
                                  [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
                                  "preferences.db.not-a-file-20260102-030405", "not a regular file", fs::file_type::fifo}),
    [](const auto& p) { return std::string(p.param.name); });

// A store its owner may not open (mode 0000) is not damaged: it is said to be unreadable and kept
// whole beside, for a chmod and a move back; the app starts as on a new device meanwhile.
TEST(UnreadableStore, IsToldFromADamagedOneAndKeptWhole) {
    testkit::ScratchDir dir;
    const fs::path file = dir.path / "preferences.db";
    writeRealStore(file);
    // Has to be read before the chmod takes the permission away.
    const auto before = readWholeFile(file);
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    const fs::path aside = dir.path / "preferences.db.unreadable-20260102-030405";

    // The callback returns its first finding as text, empty when all went well, and the test
    // judges that text after the call.
    const std::string problem = testsupport::asUserKeptOutByModes(dir.path, [&]() -> std::string {
        ManualWallClock clock(damageTime, 0);
        testkit::ConsoleLines console;
        desktop::DesktopPreferences p(file, clock, console.console());
        if (p.text("app", "key1")) return "read a key of a file it may not open";
        if (!p.write("app", {{"indiceDelTema", 4}})) return "the empty store refused a write";
        if (console.lines.size() != 1) return "console lines: " + std::to_string(console.lines.size());
        const std::string& line = console.lines[0];
        const std::string asideFile = aside.filename().string();
        for (const std::string& part : {std::string("unreadable, not damaged"), std::string("mode 0000"), asideFile})
            if (line.find(part) == std::string::npos) return "the line lacks \"" + part + "\": " + line;
        return {};
    });
    EXPECT_EQ(problem, "");
    // stat needs access to the folder, not to the file, so it works on mode 0000.
    struct stat st {};
    ASSERT_EQ(::stat(aside.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permission, setuid, setgid and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0u) << "kept exactly as it was, mode included";
    EXPECT_EQ(readWholeFile(aside), before);
}

}  // namespace
}  // namespace platform
