/*
 * Walks a source tree, reads each C++ file line by line and tests every include it finds against
 * the layer rules. findViolations() does the walking and parsing, and check() judges one include
 * from two relative paths, using the top folder of each as its layer. A layer's rank is its place
 * in kLayers, so comparing two ranks tells whether an include points up or down.
 */
#include "layer_rules.h"

#include <array>
#include <fstream>
#include <optional>
#include <regex>
#include <string_view>

namespace layers {
namespace fs = std::filesystem;
namespace {

// The order is the rule: a folder's index is its rank, from platform at 0 to simulator at 6. A new
// layer must be inserted at its proper height.
constexpr std::array<std::string_view, 7> kLayers = {"platform", "engine", "style", "services",
                                                     "screens",  "app",    "simulator"};

// Empty for a folder that is not a layer, such as tools or tests.
std::optional<int> rankOf(std::string_view folder) {
    for (std::size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i] == folder) return static_cast<int>(i);
    return std::nullopt;
}

// "app/entry.cpp" gives "app"; a path without a slash gives an empty string.
std::string topFolder(const std::string& relative) {
    const auto slash = relative.find('/');
    return slash == std::string::npos ? std::string() : relative.substr(0, slash);
}

bool startsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

bool isSource(const fs::path& p) {
    const auto ext = p.extension();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

// Looks only at the folder's own name, at any depth, and matches every name that begins with
// "build".
bool skipped(const fs::path& dir) {
    const std::string name = dir.filename().string();
    return name.empty() || name[0] == '.' || startsWith(name, "build") || name == "node_modules";
}

// Why `include` may not appear in `file`, or nothing when it may.
std::optional<std::string> check(const std::string& file, const std::string& include, bool angled) {
    const std::string from = topFolder(file);
    if (from == "tests" || from == "bench") return std::nullopt;
    const auto fromRank = rankOf(from);
    const bool isTool = from == "tools";
    // Past this point fromRank is empty only for a tool, which is what makes reading it in the
    // non-tool branch below valid.
    if (!fromRank && !isTool) return std::nullopt;

    if (angled) {
        const bool sdl = startsWith(include, "SDL");
        const bool sdlAllowed = from == "engine" || startsWith(file, "platform/desktop/");
        if (sdl && !sdlAllowed) return "SDL headers belong to engine/ and platform/desktop/";
        return std::nullopt;
    }

    const std::string to = topFolder(include);
    if (to.empty()) return std::nullopt;  // a file beside this one
    if (to == "tests" || to == "bench") return "the product never includes tests or benchmarks";
    if (to == "tools") {
        if (isTool) return std::nullopt;
        return "the product never includes the developer tools";
    }
    const auto toRank = rankOf(to);
    if (!toRank) return std::nullopt;

    if (isTool) {
        // The app has rank 5, so tools may include screens (4) but neither app nor simulator (6).
        if (*toRank >= *rankOf("app")) return "the developer tools stay below app/";
    } else if (*toRank > *fromRank) {
        return std::string(from) + "/ sits below " + to + "/";
    }

    // The platform's sets may build on one another (the browser's stores are the desktop's over
    // its own file system); above them only the programs choose one.
    const auto isImpl = [](const std::string& path) {
        return startsWith(path, "platform/desktop/") || startsWith(path, "platform/fake/") ||
               startsWith(path, "platform/web/");
    };
    // The rank test alone would let this through, since app (5) sits above platform (0).
    if (isImpl(include) && !isImpl(file) && from != "simulator")
        return "only the simulator and the tests choose a platform implementation";
    return std::nullopt;
}

}  // namespace

std::vector<Violation> findViolations(const fs::path& root) {
    // Group 1 is the opening delimiter and group 2 the path. The anchor at the line start keeps
    // out an include behind a comment sign. Being static, the pattern is compiled once.
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Violation> out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory()) {
            // Has to happen before the iterator advances, as the next step would otherwise enter
            // the folder.
            if (skipped(it->path())) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !isSource(it->path())) continue;
        // The path is made relative with '/' separators because check() reads the layer from its
        // first part.
        const std::string file = fs::relative(it->path(), root).generic_string();
        std::ifstream in(it->path());
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            ++line;
            std::smatch m;
            if (!std::regex_search(text, m, includeLine)) continue;
            // An include adds at most one violation, for the first rule it breaks.
            if (auto rule = check(file, m[2].str(), m[1].str() == "<"))
                out.push_back({file, line, m[2].str(), *rule});
        }
    }
    return out;
}

}  // namespace layers
