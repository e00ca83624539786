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
    const Case cases[] = {
        {"still from the start, not long enough", {{0, false}, {499, false}}, 0},
        {"still from the start for half a second", {{0, false}, {500, false}}, 1},
        {"once per still spell, however long", {{0, true}, {600, false}, {700, false}, {90000, false}}, 1},
        {"a change restarts the wait", {{0, true}, {400, false}, {450, true}, {900, false}, {950, false}}, 1},
        {"moving all the time never stops to release", {{0, true}, {600, true}, {1200, true}, {1800, true}}, 0},
        {"every still spell after a change releases again",
         {{0, true}, {500, false}, {600, true}, {1100, false}, {1200, true}, {1700, false}},
         3},
    };
    for (const Case& c : cases) {
        int calls = 0;
        engine::IdleTrim trim([&] { ++calls; });
        for (const Frame& f : c.frames) trim.onFrame(f.now, f.changed);
        EXPECT_EQ(calls, c.releases) << c.what;
        EXPECT_EQ(trim.releases(), c.releases) << c.what;
    }
}

}  // namespace
