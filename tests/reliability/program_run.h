#pragma once
// Runs the real simulator program as a phone runs the app: started, and maybe killed (SIGKILL)
// at a chosen moment with no chance to save. Its output goes to files the test reads after.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace reliability {

struct RunResult {
    bool killed = false;     // by us, before it ended
    int exitCode = -1;       // when it ended by itself
    int signal = 0;          // when a signal other than ours ended it (a crash)
    std::string out, err;
    bool crashed() const { return signal != 0; }
};

struct Run {
    std::vector<std::string> args;     // after the program name
    std::string script;                // written to a file and passed with --headless --script
    std::optional<std::chrono::microseconds> killAfter;
    // As a user whom a file's mode keeps out (tests/support/kept_out.h): "nobody" when the tests
    // run as root, whose data folder must then be handed over to it.
    bool keptOutByModes = false;
};

// The program under test: $VELMORA_BIN, or the one built beside the tests.
std::filesystem::path programPath();

RunResult runProgram(const Run& run, const std::filesystem::path& workDir);

// How many times longer the loops run: $VELMORA_SOAK (1 when unset), as `make soak` sets it.
int soakFactor();
unsigned seed();  // $VELMORA_KILL_SEED, or a fixed one so that a failure can be replayed

}  // namespace reliability
