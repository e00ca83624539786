// Each store and both quote databases damaged in each of the ways a disk, a crash or a person
// damages a file, then the real program started over them: it never crashes, always ends up
// with its quotes, and keeps every favourite that could still be read.
#include "install_state.h"
#include "program_run.h"

#include "tests/support/process_temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <random>

namespace reliability {
namespace {

namespace fs = std::filesystem;

// Ascending, as std::includes needs. The last id equals quoteCount, so a scan from 1 to quoteCount
// reaches all four.
const std::vector<std::int64_t> marked{3, 33, 333, 1707};
constexpr std::int64_t quoteCount = 1707;

void truncateTo(const fs::path& file, std::uintmax_t size) { fs::resize_file(file, size); }
// Inverts every bit of the range, so each byte in it is sure to change, while the file keeps its
// size.
void flip(const fs::path& file, std::uintmax_t at, std::size_t length) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    std::string bytes(length, '\0');
    f.seekg(static_cast<std::streamoff>(at));
    f.read(bytes.data(), static_cast<std::streamsize>(length));
    for (char& c : bytes) c = static_cast<char>(~c);
    // Reading moved the file position on, so it is set back to write over the same bytes.
    f.seekp(static_cast<std::streamoff>(at));
    f.write(bytes.data(), f.gcount() > 0 ? f.gcount() : 0);
}

struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
};

// The ways to damage a file, each working from the size the file has when it is applied. For the
// flipped page, half the size is rounded down to a multiple of 4096: in a file of 20480 bytes,
// half is 10240, so bytes 8192 to 12287 are inverted.
const std::vector<Damage>& damages() {
    static const std::vector<Damage> all = {
        {"truncated to 100 bytes", [](const fs::path& f) { truncateTo(f, 100); }},
        {"truncated to half", [](const fs::path& f) { truncateTo(f, fs::file_size(f) / 2); }},
        {"zero length", [](const fs::path& f) { truncateTo(f, 0); }},
        {"header flipped", [](const fs::path& f) { flip(f, 0, 100); }},
        {"a page flipped", [](const fs::path& f) { flip(f, (fs::file_size(f) / 2) & ~std::uintmax_t{4095}, 4096); }},
        {"garbage",
         [](const fs::path& f) {
             // A fixed seed gives the same garbage on each run, so a failure can be repeated; the
             // file keeps its length.
             std::mt19937 random(7);
             std::string bytes(fs::file_size(f), '\0');
             for (char& c : bytes) c = static_cast<char>(random());
             std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
         }},
        {"a folder in place",
         [](const fs::path& f) {
             fs::remove(f);
             // The inner folder keeps the path from being empty, so a plain remove of it fails
             // too.
             fs::create_directories(f / "inside");
         }},
    };
    return all;
}

enum class Target { Preferences, Notifications, Permissions, Installed, Master };

struct TargetInfo {
    Target target;
    const char* name;
};

class DamagedFiles : public testing::TestWithParam<TargetInfo> {
protected:
    // Builds one healthy install per store, which the test copies for each kind of damage. The
    // order matters: the first run creates the database, the favourites are marked while no
    // program has it open, and the second run, with the permission granted, fills the notification
    // store.
    void SetUp() override {
        root = fs::path(testsupport::processTempDir()) / (std::string("damaged_") + GetParam().name);
        fs::remove_all(root);
        base = root / "base" / "data";
        mustRun(base, "wait 3500\n");
        ASSERT_TRUE(markFavourites(InstallFiles{base}.installed(), marked));
        mustRun(base, "grant android.permission.POST_NOTIFICATIONS\nwait 30000\n");
        // Without pending reminders the notification case would damage a store with nothing in it.
        ASSERT_FALSE(fireTimes(InstallFiles{base}.notifications()).empty());
    }
    void TearDown() override {
        std::cout << "[damaged files] " << GetParam().name << ": cases=" << cases << " failures=" << failures << "\n";
        if (!HasFailure()) fs::remove_all(root);
    }
    void mustRun(const fs::path& dir, const std::string& script) {
        // The script and output go beside the data folder, not into it, so the install holds only
        // what the program wrote.
        const auto r = runProgram({{"--data-dir", dir.string()}, script, std::nullopt}, dir.parent_path() / "run");
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    // A resource folder whose master copy is ours to damage; everything else is the real one.
    fs::path resourcesWithOwnMaster() {
        const fs::path real = VELMORA_TEST_RESOURCE_DIR;
        const auto res = root / "res";
        fs::create_directories(res / "assets" / "database");
        // Links stand in for the other assets, and only the database folder is real, so damage to
        // the copy cannot reach the shared resources.
        for (const auto& e : fs::directory_iterator(real / "assets"))
            if (e.path().filename() != "database") fs::create_symlink(e.path(), res / "assets" / e.path().filename());
        fs::copy_file(real / "assets/database/phrases.db", res / "assets/database/phrases.db",
                      fs::copy_options::overwrite_existing);
        return res;
    }

    fs::path root, base;
    int cases = 0, failures = 0;
};

// For each damage: copy the healthy install, damage one file, note which favourites must survive,
// start the program, then check its end, its output and the installed database.
TEST_P(DamagedFiles, NoCrashNoLostQuotesNoLostReadableFavourite) {
    const Target target = GetParam().target;
    for (const auto& damage : damages()) {
        SCOPED_TRACE(damage.name);
        ++cases;
        const auto dir = root / damage.name / "data";
        fs::create_directories(dir.parent_path());
        fs::copy(base, dir, fs::copy_options::recursive);
        const InstallFiles f{dir};
        std::vector<std::string> args{"--data-dir", dir.string()};
        fs::path file;
        switch (target) {
            case Target::Preferences: file = f.preferences(); break;
            case Target::Notifications: file = f.notifications(); break;
            case Target::Permissions: file = dir / "permissions.db"; break;
            case Target::Installed: file = f.installed(); break;
            case Target::Master:
                file = resourcesWithOwnMaster() / "assets/database/phrases.db";
                // The program is pointed at the folder with the damaged master, and versionDB is
                // set to 0 as in the kill loop's upgrade runs.
                args.insert(args.end(), {"--resources", (root / "res").string(), "--pref", "versionDB:number=0"});
                break;
        }
        damage.apply(file);
        // Must be read after the damage and before the run, while the file is still as damaged.
        // For the other targets the installed copy is untouched, so all marked ids must survive. A
        // zero-length file has no table, so `keep` is empty and nothing is demanded of the
        // favourites.
        const auto keep = target == Target::Installed ? readableFavourites(file, quoteCount) : marked;

        const auto r = runProgram({args, "grant android.permission.POST_NOTIFICATIONS\nwait 3500\ndump db\n", std::nullopt},
                                  dir.parent_path() / "run");
        // A database that cannot be read counts as holding no favourites, which fails the check
        // below unless `keep` is empty too.
        const auto now = favourites(f.installed()).value_or(std::vector<std::int64_t>{});
        const bool kept = std::includes(now.begin(), now.end(), keep.begin(), keep.end());
        // The newline in the searched text ends the number, so a longer count such as 17070 would
        // not match.
        const bool ok = !r.crashed() && r.exitCode == 0 && r.out.find("rows=1707\n") != std::string::npos && kept &&
                        integrity(f.installed()) == "ok";
        if (!ok) {
            ++failures;
            // Does not end the test, so the remaining kinds of damage still run.
            ADD_FAILURE() << "exit " << r.exitCode << " signal " << r.signal << ", " << now.size() << " of "
                          << keep.size() << " readable favourites kept\n"
                          << r.out.substr(0, 300) << r.err.substr(0, 600);
        }
        // Creating a link that already exists fails, so the next round needs this folder gone.
        fs::remove_all(root / "res");
    }
}

// The names become part of the test names, where GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Stores, DamagedFiles,
                         testing::Values(TargetInfo{Target::Preferences, "preferences"},
                                         TargetInfo{Target::Notifications, "notifications"},
                                         TargetInfo{Target::Permissions, "permissions"},
                                         TargetInfo{Target::Installed, "installed_database"},
                                         TargetInfo{Target::Master, "master_database"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace reliability
