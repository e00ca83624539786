// CPU time of one whole top-up run at the shortest frequency (193 notifications, every tick of
// the 3,000 ms timer) against the shipped quote database, on virtual time; the argument makes the
// table that many times larger (bench/support/grown_database.h), to show how a pick grows.

#include "bench/support/grown_database.h"
#include "platform/fake/fake_platform.h"
#include "services/notification_scheduler.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

namespace {

// The grown database of each size, made once and copied into each run's app.
std::filesystem::path grownCopy(int times) {
    static std::map<int, std::filesystem::path> made;
    auto& path = made[times];
    if (path.empty()) {
        platform::fake::FakePlatform os{platform::deviceProfiles().front(), VELMORA_BENCH_RESOURCE_DIR};
        services::QuoteDatabase db{os.files(), {}};
        db.install();
        benchsupport::growDatabase(db, times);
        db.close();
        path = std::filesystem::temp_directory_path() / ("velmora-bench-scheduler-" + std::to_string(::getpid()) + "-" +
                                                         std::to_string(times) + ".db");
        std::filesystem::copy_file(db.pathDB(), path, std::filesystem::copy_options::overwrite_existing);
        std::atexit([] {
            for (const auto& [n, file] : made) std::filesystem::remove(file);
        });
    }
    return path;
}

// One app's worth of what a run needs; made and taken down outside the timing.
struct Run {
    platform::fake::FakePlatform os{platform::deviceProfiles().front(), VELMORA_BENCH_RESOURCE_DIR};
    services::QuoteDatabase db{os.files(), {}};
    engine::Clock clock;
    engine::Timers timers{clock};
    services::ReminderSettings settings;
    std::mt19937 random{1};
    std::unique_ptr<services::NotificationScheduler> scheduler;

    Run(int times, std::vector<std::string> categories) {
        os.permissions().setGranted(platform::postNotificationsPermission, true);
        db.install();
        // A run starts on a connection of its own, as at a launch.
        db.close();
        std::filesystem::copy_file(grownCopy(times), db.pathDB(), std::filesystem::copy_options::overwrite_existing);
        settings.notifFrecuency = 1800;
        settings.notifCateg = std::move(categories);
        scheduler = std::make_unique<services::NotificationScheduler>(services::NotificationScheduler::Dependencies{
            timers, &os.notifications(), os.permissions(), os.clock(), db, settings, random, {}});
    }
};

void runOnce(benchmark::State& state, const std::vector<std::string>& categories) {
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Run>(static_cast<int>(state.range(0)), categories);
        state.ResumeTiming();

        run->scheduler->manageNotification();
        while (run->scheduler->state() != services::NotificationScheduler::State::Idle) {
            for (int i = 0; i < 180; ++i) {
                run->clock.stepFrame();
                run->timers.update();
            }
        }
        benchmark::DoNotOptimize(run->os.notifications().scheduled().size());
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}

void BM_FullRunAllQuotes(benchmark::State& state) { runOnce(state, {"-1"}); }
void BM_FullRunThreeCategories(benchmark::State& state) { runOnce(state, {"0", "5", "12"}); }

// Each iteration sets up an app of its own (untimed): a few iterations suffice.
BENCHMARK(BM_FullRunAllQuotes)->Arg(1)->Arg(10)->Arg(100)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRunThreeCategories)->Arg(1)->Arg(10)->Arg(100)->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
