// The real program killed (SIGKILL, no chance to save) at seeded random moments of a first
// install, an upgrade, settings saves, a reminder run, a "SALVA" on the reminder screen and a
// start over a damaged or unreadable quote database, then started again. After every kill and
// restart nothing the user had is lost, nothing is doubled, and what is stored agrees with what
// is pending. `make soak` runs it longer.
#include "install_state.h"
#include "program_run.h"

#include "tests/support/kept_out.h"
#include "tests/support/process_temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <iostream>
#include <random>

namespace reliability {
namespace {

namespace fs = std::filesystem;
using std::chrono::microseconds;

const std::vector<std::int64_t> marked{3, 33, 333};
constexpr const char* startAndWait = "wait 3500\n";
constexpr const char* grant = "grant android.permission.POST_NOTIFICATIONS\n";

class KillLoop : public testing::Test {
protected:
    void SetUp() override {
        root = fs::path(testsupport::processTempDir()) /
               ("kill_loop_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
    }
    void TearDown() override {
        std::cout << "[kill loop] " << testing::UnitTest::GetInstance()->current_test_info()->name()
                  << ": runs=" << runs << " kills=" << kills << " failures=" << failures << "\n";
        if (!HasFailure()) fs::remove_all(root);
    }

    RunResult run(const fs::path& dataDir, std::string script, std::vector<std::string> extra = {},
                  std::optional<microseconds> killAfter = std::nullopt) {
        extra.insert(extra.begin(), {"--data-dir", dataDir.string()});
        auto result = runProgram({extra, std::move(script), killAfter, keptOut}, dataDir.parent_path() / "run");
        ++runs;
        if (result.killed) ++kills;
        return result;
    }
    // A run to its end that must succeed; its duration sets the window the kills fall in.
    RunResult runToEnd(const fs::path& dataDir, std::string script, std::vector<std::string> extra = {}) {
        const auto start = std::chrono::steady_clock::now();
        auto result = run(dataDir, std::move(script), std::move(extra));
        took = std::chrono::duration_cast<microseconds>(std::chrono::steady_clock::now() - start);
        if (result.crashed() || result.exitCode != 0)
            problems.push_back("a run to its end failed: exit " + std::to_string(result.exitCode) + " signal " +
                               std::to_string(result.signal) + "\n" + result.err.substr(0, 400));
        return result;
    }
    microseconds randomMoment() { return randomMomentIn(took); }
    microseconds randomMomentIn(microseconds window) {
        return microseconds(std::uniform_int_distribution<std::int64_t>(0, std::max<std::int64_t>(1, window.count()))(random));
    }
    fs::path installed(int i, bool withFavourites) {
        const auto dir = root / ("i" + std::to_string(i)) / "data";
        runToEnd(dir, startAndWait);
        if (withFavourites && !markFavourites(InstallFiles{dir}.installed(), marked))
            problems.push_back("cannot mark favourites");
        return dir;
    }
    void checkInstall(const fs::path& dir, const std::vector<std::int64_t>& expected) {
        const InstallFiles f{dir};
        const auto result = runToEnd(dir, std::string(startAndWait) + "dump db\n");
        if (result.out.find("rows=1707\n") == std::string::npos) problems.push_back("no quotes: " + result.out);
        if (const auto verdict = integrity(f.installed()); verdict != "ok") problems.push_back("integrity: " + verdict);
        if (favourites(f.installed()) != expected) problems.push_back("favourites lost");
        if (const auto stray = strayTempFiles(dir); !stray.empty()) problems.push_back("stray file " + stray.front());
    }
    // One iteration's verdict: counted, and the first few told in full.
    void settle(int iteration) {
        if (problems.empty()) return;
        ++failures;
        if (failures <= 3)
            ADD_FAILURE() << "iteration " << iteration << " (seed " << seed() << "): " << problems.front();
        problems.clear();
    }

    fs::path root;
    std::mt19937 random{seed()};
    microseconds took{300000};
    std::vector<std::string> problems;
    int runs = 0, kills = 0, failures = 0;
    bool keptOut = false;  // the runs go as a user whom a file's mode keeps out
};

// Killed during a first install, on a fresh phone or over an install whose settings were lost.
TEST_F(KillLoop, FirstInstall) {
    for (int i = 0; i < 6 * soakFactor(); ++i) {
        const bool earlier = i % 2 == 1;
        fs::path dir = root / ("i" + std::to_string(i)) / "data";
        if (earlier) {
            dir = installed(i, true);
            fs::remove(InstallFiles{dir}.preferences());
        } else if (i == 0) {
            runToEnd(dir, startAndWait);  // the window: a whole first start
            fs::remove_all(dir);
        }
        run(dir, startAndWait, {}, randomMoment());
        checkInstall(dir, earlier ? marked : std::vector<std::int64_t>{});
        settle(i);
    }
}

TEST_F(KillLoop, Upgrade) {
    for (int i = 0; i < 6 * soakFactor(); ++i) {
        const auto dir = installed(i, true);
        if (i == 0) runToEnd(dir, startAndWait, {"--pref", "versionDB:number=0"});
        run(dir, startAndWait, {"--pref", "versionDB:number=0"}, randomMoment());
        checkInstall(dir, marked);
        settle(i);
    }
}

// The record is written whole or not at all: after a kill it is the last one saved or the one
// before, never a mix and never gone.
TEST_F(KillLoop, SettingsSaves) {
    const std::string saves = std::string(startAndWait) + "suspend\nresume\nsuspend\nresume\nsuspend\nresume\nwait 100\n";
    const char* keys[] = {"cantidadVecesAbierta", "contadorDeInterstitials", "contadorDeVersion", "indiceDelTema",
                          "notifCateg", "notifFrecuency", "notifStatus", "notifTime", "rate", "versionDB"};
    for (int i = 0; i < 6 * soakFactor(); ++i) {
        const auto dir = installed(i, false);
        const InstallFiles f{dir};
        if (i == 0) runToEnd(dir, saves);
        const auto before = settingsRecord(f.preferences());
        run(dir, saves, {}, randomMoment());
        if (const auto verdict = integrity(f.preferences()); verdict != "ok") problems.push_back("store: " + verdict);
        auto after = settingsRecord(f.preferences());
        for (const char* key : keys)
            if (!after.count(key)) problems.push_back(std::string("key lost: ") + key);
        const auto count = [](const std::map<std::string, std::string>& r) {
            return r.count("cantidadVecesAbierta") ? std::stod(r.at("cantidadVecesAbierta")) : -1;
        };
        if (count(after) != count(before) && count(after) != count(before) + 1)
            problems.push_back("record neither old nor new");
        settle(i);
    }
}

// A reminder run killed part-way: every slot is scheduled once, however often it is cut off.
TEST_F(KillLoop, ReminderRun) {
    const std::string reminders = std::string(grant) + "wait " + std::to_string(soakFactor() > 1 ? 600000 : 90000) + "\n";
    const std::vector<std::string> halfHourly{"--pref", "notifFrecuency:number=1800"};
    for (int i = 0; i < 2 * soakFactor(); ++i) {
        const auto dir = installed(i, false);
        if (i == 0) {
            const auto probe = root / "probe" / "data";
            runToEnd(probe, startAndWait);
            runToEnd(probe, reminders, halfHourly);
        }
        for (int k = 0; k < 3; ++k) {
            run(dir, reminders, halfHourly, randomMoment());
            const auto fires = fireTimes(InstallFiles{dir}.notifications());
            for (std::size_t n = 1; n < fires.size(); ++n)
                if (fires[n] - fires[n - 1] < 1800) {
                    problems.push_back("two reminders " + std::to_string(fires[n] - fires[n - 1]) + " s apart after kill " +
                                       std::to_string(k + 1) + " (" + std::to_string(fires.size()) + " pending)");
                    break;
                }
        }
        settle(i);
    }
}

// "SALVA" with a new frequency, then a kill at any moment of the save or of the run it starts.
// After the restart the store, the screen and the pending reminders agree: one frequency, the
// reminders evenly spaced by it, never the old spacing added after the new one.
TEST_F(KillLoop, ReminderSave) {
    const std::string toScreen = "tap @appbar right notification touch\nwait 800\n";
    const std::string before = std::string(grant) + startAndWait + toScreen +
                               "tap @editFrequency\nwait 300\ntap @frequency 1\nwait 500\n";
    // The run "SALVA" starts goes on to its end: 193 reminders half an hour apart.
    const std::string salva = before + "tap @save\nwait 600000\n";
    const std::string check = std::string(grant) + startAndWait + "wait 15000\n" + toScreen + "dump screen\n";
    // One install with a day-spaced batch pending, copied for every iteration.
    const auto base = root / "base" / "data";
    runToEnd(base, startAndWait);
    runToEnd(base, std::string(grant) + "wait 100000\n");
    if (fireTimes(InstallFiles{base}.notifications()).size() < 2) problems.push_back("no daily reminders to start from");
    // The window: from the press of "SALVA" to the end of the run it starts, measured on copies
    // (the quicker of two runs each, as the kill loop's runs find the files in the cache).
    microseconds window[2];
    for (int k = 0; k < 4; ++k) {
        const auto probe = root / ("probe" + std::to_string(k)) / "data";
        fs::create_directories(probe.parent_path());
        fs::copy(base, probe, fs::copy_options::recursive);
        runToEnd(probe, k % 2 == 0 ? before : salva);
        window[k % 2] = k < 2 ? took : std::min(window[k % 2], took);
    }
    settle(-1);
    for (int i = 0; i < 6 * soakFactor(); ++i) {
        const auto dir = root / ("i" + std::to_string(i)) / "data";
        fs::create_directories(dir.parent_path());
        fs::copy(base, dir, fs::copy_options::recursive);
        const InstallFiles f{dir};
        run(dir, salva, {}, window[0] + randomMomentIn(window[1] - window[0]));
        const auto result = runToEnd(dir, check);
        const auto record = settingsRecord(f.preferences());
        const double frequency = record.count("notifFrecuency") ? std::stod(record.at("notifFrecuency")) : -1;
        if (frequency != 86400 && frequency != 1800) problems.push_back("stored frequency " + std::to_string(frequency));
        if (result.out.find("pendingFrequency=" + std::to_string(static_cast<int>(frequency)) + "\n") == std::string::npos)
            problems.push_back("the screen and the store disagree: stored " + std::to_string(frequency) + ", shown " +
                               result.out.substr(0, 200));
        const auto fires = fireTimes(f.notifications());
        for (std::size_t n = 1; n < fires.size(); ++n)
            if (static_cast<double>(fires[n] - fires[n - 1]) != frequency) {
                problems.push_back("pending reminders " + std::to_string(fires[n] - fires[n - 1]) +
                                   " s apart while the store says " + std::to_string(frequency) + " (" +
                                   std::to_string(fires.size()) + " pending)");
                break;
            }
        settle(i);
    }
}

// The installed copy damaged, or given mode 0000, then a start killed at any moment. A damaged
// copy is rebuilt with every favourite still readable and kept aside byte for byte; one the app
// may not open is never replaced (the quotes come from the master copy meanwhile), and a chmod
// gives every favourite back.
TEST_F(KillLoop, DamagedOrUnreadableInstalledDatabase) {
    for (int i = 0; i < 6 * soakFactor(); ++i) {
        const bool unreadable = i % 2 == 1;
        const auto dir = installed(i, true);
        const InstallFiles f{dir};
        const fs::path copy = f.installed();
        if (unreadable) {
            ::chmod(copy.c_str(), 0);
            testsupport::handOver(dir.parent_path());
            keptOut = true;
        } else {
            flip(copy, (fs::file_size(copy) / 2) & ~std::uintmax_t{4095}, 4096);
        }
        const std::string before = bytesOf(copy);
        const auto keep = unreadable ? marked : readableFavourites(copy, 1707);
        run(dir, startAndWait, {}, randomMoment());
        if (unreadable) {
            const auto result = runToEnd(dir, std::string(startAndWait) + "dump db\n");
            if (result.out.find("rows=1707\nfavourites=\n") == std::string::npos)
                problems.push_back("not served read-only from the master copy: " + result.out.substr(0, 200));
            struct stat st {};
            if (::stat(copy.c_str(), &st) != 0 || (st.st_mode & 07777) != 0 || bytesOf(copy) != before)
                problems.push_back("the copy it could not open was changed");
            ::chmod(copy.c_str(), 0600);
        }
        checkInstall(dir, keep);
        if (!unreadable) {
            bool aside = false;
            for (const auto& e : fs::directory_iterator(f.support()))
                aside = aside || (e.path().filename().string().rfind("phrases.db.corrupt-", 0) == 0 && bytesOf(e.path()) == before);
            if (!aside) problems.push_back("the damaged copy was not kept aside");
        }
        keptOut = false;
        settle(i);
    }
}

}  // namespace
}  // namespace reliability
