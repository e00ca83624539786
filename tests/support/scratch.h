#pragma once
// A folder of its own for one test, removed afterwards, and a console that keeps its lines.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/fake/fake_files.h"

namespace platform::testkit {

struct ScratchDir {
    std::filesystem::path path = fake::makeScratchFolder("velmora-test");
    ScratchDir() = default;
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

struct ConsoleLines {
    std::vector<std::string> lines;
    Console console() {
        return [this](std::string_view line) { lines.emplace_back(line); };
    }
};

}  // namespace platform::testkit
