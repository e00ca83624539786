// Each store and both quote databases damaged in each of the ways a disk, a crash or a person
// damages a file, or replaced by what a person may leave in its place (a link, a FIFO, a file the
// app may not open), then the real program started over them: it never crashes nor hangs, always
// ends up with its quotes, keeps every favourite that could still be read, and never writes
// through a link nor destroys a file it could not open.
#include "install_state.h"
#include "program_run.h"

#include "tests/support/kept_out.h"
#include "tests/support/process_temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <random>

namespace reliability {
namespace {

namespace fs = std::filesystem;

// Ascending, as std::includes needs. The last id equals quoteCount, so a scan from 1 to quoteCount
// reaches all four.
const std::vector<std::int64_t> marked{3, 33, 333, 1707};
constexpr std::int64_t quoteCount = 1707;

void truncateTo(const fs::path& file, std::uintmax_t size) { fs::resize_file(file, size); }

// Where a link planted in a file's place points: a real copy of the file, beside the folder.
fs::path outsideOf(const fs::path& file) { return file.parent_path().parent_path() / ("outside-" + file.filename().string()); }

// Which favourites the installed copy must still hold when the damage was done to it.
enum class Keeps {
    Readable,  // whatever can still be read from the damaged file
    None,      // nothing: what stands there is not the app's to read (a link is never followed)
    All,       // every one: the file is left as it is
};

struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
    Keeps keeps = Keeps::Readable;
    bool keptOut = false;  // the program runs as a user whom the file's mode keeps out
};

const std::vector<Damage>& damages() {
    static const std::vector<Damage> all = {
        {"truncated to 100 bytes", [](const fs::path& f) { truncateTo(f, 100); }},
        {"truncated to half", [](const fs::path& f) { truncateTo(f, fs::file_size(f) / 2); }},
        {"zero length", [](const fs::path& f) { truncateTo(f, 0); }},
        {"header flipped", [](const fs::path& f) { flip(f, 0, 100); }},
        {"a page flipped", [](const fs::path& f) { flip(f, (fs::file_size(f) / 2) & ~std::uintmax_t{4095}, 4096); }},
        {"garbage",
         [](const fs::path& f) {
             std::mt19937 random(7);
             std::string bytes(fs::file_size(f), '\0');
             for (char& c : bytes) c = static_cast<char>(random());
             std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
         }},
        {"a folder in place",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_directories(f / "inside");
         }},
        {"a link in place",
         [](const fs::path& f) {
             fs::rename(f, outsideOf(f));
             fs::create_symlink(outsideOf(f), f);
         },
         Keeps::None},
        {"a FIFO in place",
         [](const fs::path& f) {
             fs::remove(f);
             ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
         },
         Keeps::None},
        {"mode 0000", [](const fs::path& f) { ASSERT_EQ(::chmod(f.c_str(), 0), 0); }, Keeps::All, true},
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

// A file that was not destroyed: at its place or kept beside it, with the bytes it had.
bool keptSomewhere(const fs::path& file, const std::string& bytes) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(file.parent_path(), ec))
        if (e.path().filename().string().rfind(file.filename().string(), 0) == 0 && fs::is_regular_file(e.symlink_status()) &&
            bytesOf(e.path()) == bytes)
            return true;
    return false;
}

TEST_P(DamagedFiles, NoCrashNoHangNoLostQuotesNoLostReadableFavourite) {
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
                args.insert(args.end(), {"--resources", (root / "res").string(), "--pref", "versionDB:number=0"});
                break;
        }
        const std::string original = bytesOf(file);
        damage.apply(file);
        std::vector<std::int64_t> keep = marked;
        if (target == Target::Installed && damage.keeps == Keeps::Readable) keep = readableFavourites(file, quoteCount);
        if (target == Target::Installed && damage.keeps == Keeps::None) keep.clear();
        if (damage.keptOut) {
            testsupport::handOver(dir.parent_path());
            if (target == Target::Master) testsupport::handOver(root / "res");
        }

        // Long enough for any start; a start that waits on a FIFO is ended and counted.
        const reliability::Run run{args, "grant android.permission.POST_NOTIFICATIONS\nwait 3500\ndump db\n", std::chrono::seconds(120),
                damage.keptOut};
        const auto r = runProgram(run, dir.parent_path() / "run");
        const auto now = favourites(f.installed()).value_or(std::vector<std::int64_t>{});
        const bool kept = std::includes(now.begin(), now.end(), keep.begin(), keep.end());
        std::string problem;
        if (r.killed) problem = "hung";
        else if (r.crashed() || r.exitCode != 0) problem = "exit " + std::to_string(r.exitCode) + " signal " + std::to_string(r.signal);
        else if (r.out.find("rows=1707\n") == std::string::npos) problem = "no quotes";
        else if (!kept) problem = std::to_string(now.size()) + " of " + std::to_string(keep.size()) + " readable favourites kept";
        else if (integrity(f.installed()) != "ok") problem = "installed copy: " + integrity(f.installed());
        else if (std::string(damage.name) == "a link in place" && bytesOf(outsideOf(file)) != original)
            problem = "written through the link";
        else if (damage.keptOut && !keptSomewhere(file, original)) problem = "the file it could not open is gone";
        if (!problem.empty()) {
            ++failures;
            ADD_FAILURE() << problem << "\n" << r.out.substr(0, 300) << r.err.substr(0, 600);
        }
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
