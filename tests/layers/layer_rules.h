#pragma once
// The include rules of the source tree. Layers, bottom up: platform < engine < style < services
// < screens < app < simulator; a file may include its own layer and the ones below. Tests and
// benchmarks include what they test; the developer tools stay below the app. SDL's headers belong
// to the engine and the desktop platform only, and the desktop and fake platforms are chosen by
// the simulator and the tests, never by the layers in between.

#include <filesystem>
#include <string>
#include <vector>

namespace layers {

struct Violation {
    std::string file;  // relative to the root, with '/' separators
    int line = 0;
    std::string include;
    std::string rule;

    bool operator==(const Violation&) const = default;
};

// Every #include of the C++ files under `root` (build folders and hidden ones skipped) that runs
// against the rules.
std::vector<Violation> findViolations(const std::filesystem::path& root);

}  // namespace layers
