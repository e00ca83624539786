// CPU time of one whole top-up run at the shortest frequency (193 notifications, every tick of
// the 3,000 ms timer) against the shipped quote database, on virtual time; the argument makes the
// table that many times larger (copies of every row under new ids), to show how a pick grows.

#include "platform/fake/fake_platform.h"
#include "services/notification_scheduler.h"

#include <benchmark/benchmark.h>

namespace {

// Adds (times - 1) copies of every row, ids shifted by multiples of 100000 and phrases made unique.
void grow(services::QuoteDatabase& db, int times) {
    std::vector<std::string> columns;
    db.exec("PRAGMA table_info(tabla)", [&](const services::Row& row) {
        if (const auto name = row.text("name")) columns.push_back(*name);
        return true;
    });
    for (int k = 1; k < times; ++k) {
        std::string select;
        for (const std::string& c : columns) {
            if (!select.empty()) select += ", ";
            select += c == "id" ? "id + " + std::to_string(k * 100000) : c == "phrase" ? "phrase || ' " + std::to_string(k) + "'" : c;
        }
        db.exec("INSERT INTO tabla SELECT " + select + " FROM tabla WHERE id < 100000");
    }
}

void runOnce(benchmark::State& state, std::vector<std::string> categories) {
    for (auto _ : state) {
        state.PauseTiming();
        platform::fake::FakePlatform os(platform::deviceProfiles().front(), VELMORA_BENCH_RESOURCE_DIR);
        os.permissions().setGranted(platform::postNotificationsPermission, true);
        services::QuoteDatabase db(os.files(), {});
        db.install();
        db.openDB();
        grow(db, static_cast<int>(state.range(0)));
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

BENCHMARK(BM_FullRunAllQuotes)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRunThreeCategories)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
