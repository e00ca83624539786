#include "engine/idle_trim.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Frame {
    double now;
    bool changed;
};

// Frames of the app clock and whether each changed the screen, and how many times free memory
// has gone back to the system after the last of them.
struct Case {
    const char* what;
    std::vector<Frame> frames;
    int releases;
};

TEST(IdleTrim, GivesMemoryBackOnceTheScreenHasBeenStill) {
    constexpr double S = 500;
    const Case cases[] = {
        {"still from the start, not long enough", {{0, false}, {S - 1, false}}, 0},
        {"still from the start for long enough", {{0, false}, {S, false}}, 1},
        {"once per still spell, however long", {{0, true}, {S + 100, false}, {S + 200, false}, {90 * S, false}}, 1},
        {"a change restarts the wait", {{0, true}, {S - 100, false}, {S - 50, true}, {2 * S - 100, false}, {2 * S - 50, false}}, 1},
        {"moving all the time never stops to release", {{0, true}, {S, true}, {2 * S, true}, {3 * S, true}}, 0},
        {"every still spell after a change releases again",
         {{0, true}, {S, false}, {S + 100, true}, {2 * S + 100, false}, {2 * S + 200, true}, {3 * S + 200, false}},
         3},
    };
    for (const Case& c : cases) {
        int calls = 0;
        engine::IdleTrim trim(S, [&] { ++calls; });
        for (const Frame& f : c.frames) trim.onFrame(f.now, f.changed);
        EXPECT_EQ(calls, c.releases) << c.what;
        EXPECT_EQ(trim.releases(), c.releases) << c.what;
    }
}

}  // namespace
