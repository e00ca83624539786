// CPU time of one whole top-up run at the shortest frequency (193 notifications, every tick of
// the 3,000 ms timer) against the shipped quote database, on virtual time.

#include "platform/fake/fake_platform.h"
#include "services/notification_scheduler.h"

#include <benchmark/benchmark.h>

namespace {

void runOnce(benchmark::State& state, std::vector<std::string> categories) {
    for (auto _ : state) {
        state.PauseTiming();
        platform::fake::FakePlatform os(platform::deviceProfiles().front(), VELMORA_BENCH_RESOURCE_DIR);
        os.permissions().setGranted(platform::postNotificationsPermission, true);
        services::QuoteDatabase db(os.files(), {});
        db.install();
        engine::Clock clock;
        engine::Timers timers(clock);
        services::ReminderSettings settings;
        settings.notifFrecuency = 1800;
        settings.notifCateg = categories;
        std::mt19937 random(1);
        services::NotificationScheduler scheduler(
            {timers, &os.notifications(), os.permissions(), os.clock(), db, settings, random, {}});
        state.ResumeTiming();

        scheduler.manageNotification();
        while (scheduler.state() != services::NotificationScheduler::State::Idle) {
            for (int i = 0; i < 180; ++i) {
                clock.stepFrame();
                timers.update();
            }
        }
        benchmark::DoNotOptimize(os.notifications().scheduled().size());
    }
}

void BM_FullRunAllQuotes(benchmark::State& state) { runOnce(state, {"-1"}); }
void BM_FullRunThreeCategories(benchmark::State& state) { runOnce(state, {"0", "5", "12"}); }

BENCHMARK(BM_FullRunAllQuotes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRunThreeCategories)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
