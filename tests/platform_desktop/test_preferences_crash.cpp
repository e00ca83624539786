// A writer killed with SIGKILL at a random moment, round after round: the store must always
// hold one whole record, the one before or one after, never keys from two writes.

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/desktop/desktop_preferences.h"
#include "support/scratch.h"

namespace platform {
namespace {

constexpr int keyCount = 8;

// Texts of 1.5 KB spread the record over several pages, so a torn write would show as keys
// from different generations.
Record generationRecord(int generation) {
    Record r{{"generation", generation}};
    for (int k = 0; k < keyCount; ++k)
        r.insert_or_assign("key" + std::to_string(k),
                           std::to_string(generation) + ":" + std::string(1500, char('a' + k)));
    return r;
}

// The generation all keys agree on, or -1 when they disagree or any is missing.
int readGeneration(Preferences& p) {
    const auto g = p.number("app", "generation");
    if (!g) return -1;
    const int generation = static_cast<int>(*g);
    for (int k = 0; k < keyCount; ++k) {
        const auto text = p.text("app", "key" + std::to_string(k));
        if (!text || *text != std::to_string(generation) + ":" + std::string(1500, char('a' + k))) return -1;
    }
    return generation;
}

[[noreturn]] void writeForever(const std::filesystem::path& file, int firstGeneration) {
    ManualWallClock clock(0, 0);
    desktop::DesktopPreferences p(file, clock, [](std::string_view) {});
    for (int g = firstGeneration;; ++g) p.write("app", generationRecord(g));
}

TEST(PreferencesCrash, KilledWriterLeavesOldOrNewRecord) {
    testkit::ScratchDir dir;
    const auto file = dir.path / "preferences.db";
    {
        ManualWallClock clock(0, 0);
        desktop::DesktopPreferences p(file, clock, {});
        ASSERT_TRUE(p.write("app", generationRecord(0)));
    }
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayMicros(0, 6000);

    int last = 0;
    int cutMidWrite = 0;
    for (int round = 0; round < 200; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) writeForever(file, last + 1);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        if (std::filesystem::exists(file.string() + "-journal")) ++cutMidWrite;

        ManualWallClock clock(0, 0);
        testkit::ConsoleLines console;
        desktop::DesktopPreferences p(file, clock, console.console());
        ASSERT_TRUE(console.lines.empty()) << "round " << round << ": " << console.lines.front();
        const int generation = readGeneration(p);
        ASSERT_GE(generation, last) << "round " << round << ": a mixed or older record";
        last = generation;
    }
    // The test proves something only if writes completed and some kills landed inside one.
    EXPECT_GT(last, 0);
    EXPECT_GT(cutMidWrite, 0);
    RecordProperty("completedWrites", last);
    RecordProperty("killsInsideAWrite", cutMidWrite);
}

}  // namespace
}  // namespace platform
