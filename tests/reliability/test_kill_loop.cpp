// The real program killed (SIGKILL, no chance to save) at seeded random moments of a first
// install, an upgrade, settings saves and a reminder run, then started again. After every kill
// and restart nothing the user had is lost and nothing is doubled. `make soak` runs it longer.
#include "install_state.h"
#include "program_run.h"

#include "tests/support/process_temp_dir.h"

#include <gtest/gtest.h>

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
        auto result = runProgram({extra, std::move(script), killAfter}, dataDir.parent_path() / "run");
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
    microseconds randomMoment() {
        return microseconds(std::uniform_int_distribution<std::int64_t>(0, std::max<std::int64_t>(1, took.count()))(random));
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

}  // namespace
}  // namespace reliability
