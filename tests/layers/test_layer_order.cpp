// Includes point down the layers: a wrong one fails here, with the file, the line and the rule.
#include "layer_rules.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>

namespace {
namespace fs = std::filesystem;

// One line per violation in the form file:line, so a failed test shows where to look.
std::string describe(const std::vector<layers::Violation>& found) {
    std::string out;
    for (const auto& v : found)
        out += v.file + ":" + std::to_string(v.line) + " includes " + v.include + " (" + v.rule + ")\n";
    return out;
}

// The source folder comes from the build as a macro. The description is built only if the
// expectation fails.
TEST(LayerOrder, TheSourceTreeKeepsIt) {
    const auto found = layers::findViolations(VELMORA_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << describe(found);
}

// A small tree of its own shows that the check catches each kind of wrong include.
class LayerRules : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side apart, and the counter, shared by
    // all tests of one process, keeps their trees apart. A leftover file from another test would
    // otherwise show up as a violation.
    void SetUp() override {
        static std::atomic<int> counter{0};
        m_root = fs::temp_directory_path() /
                 ("velmora-layers-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(m_root);
    }
    void TearDown() override { fs::remove_all(m_root); }

    void write(const std::string& file, const std::string& include) {
        fs::create_directories((m_root / file).parent_path());
        // The stream is a temporary: it is closed at the end of this statement, so the content is
        // on disk before found() reads it.
        std::ofstream(m_root / file) << "#pragma once\n// a file\n" << include << "\n";
    }
    // Scans the tree afresh on each call, so it sees whatever was written before.
    std::vector<layers::Violation> found() const { return layers::findViolations(m_root); }

    fs::path m_root;
};

// One row of the table: a file, the full include line written into it, and whether the rules allow
// it.
struct IncludeCase {
    const char* file;
    const char* include;
    bool allowed;
};

// Joins the temporary tree with the table's parameter. Each row runs as a test of its own with a
// fresh tree, so the only include in it is the row's.
class IncludeCases : public LayerRules, public ::testing::WithParamInterface<IncludeCase> {};

TEST_P(IncludeCases, AreJudgedByTheLayerOrder) {
    const auto& c = GetParam();
    write(c.file, c.include);
    const auto v = found();
    if (c.allowed) {
        EXPECT_TRUE(v.empty()) << describe(v);
    } else {
        // Stops the test here when the count is wrong, since the lines below read the first
        // element.
        ASSERT_EQ(v.size(), 1u) << c.file << ": " << c.include;
        EXPECT_EQ(v[0].file, c.file);
        EXPECT_EQ(v[0].line, 3);
    }
}

// Refused rows come first, then the allowed ones. By rank, services (3) may not include app (5),
// while app may include platform (0). Some rows pass the rank test and fail on another rule:
// platform/services.h stays within its own layer but names a desktop implementation. One row has
// spaces after the "#", which the include pattern must accept. Tests are numbered by position, so
// a row inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Table, IncludeCases,
    ::testing::Values(
        IncludeCase{"services/sharing.cpp", "#include \"app/app_context.h\"", false},
        IncludeCase{"engine/text.cpp", "#include \"style/fonts.h\"", false},
        IncludeCase{"style/colors.cpp", "#include \"services/context.h\"", false},
        IncludeCase{"screens/scene1/appbar.cpp", "#include \"app/app_context.h\"", false},
        IncludeCase{"app/entry.cpp", "#include \"simulator/options.h\"", false},
        IncludeCase{"platform/files.cpp", "#  include \"engine/clock.h\"", false},
        IncludeCase{"engine/widgets/switch.cpp", "#include \"tests/support/temp_dir.h\"", false},
        IncludeCase{"tools/quotes/main.cpp", "#include \"app/app_context.h\"", false},
        IncludeCase{"screens/scene1/list.cpp", "#include <SDL2/SDL.h>", false},
        IncludeCase{"simulator/main.cpp", "#include <SDL2/SDL.h>", false},
        IncludeCase{"services/ui/panel.cpp", "#include \"platform/fake/fake_files.h\"", false},
        IncludeCase{"app/velmora_app.cpp", "#include \"platform/desktop/desktop_platform.h\"", false},
        IncludeCase{"platform/services.h", "#include \"platform/desktop/desktop_files.h\"", false},
        IncludeCase{"services/sharing.cpp", "#include \"services/context.h\"", true},
        IncludeCase{"screens/scene1/appbar.cpp", "#include \"services/context.h\"", true},
        IncludeCase{"app/entry.cpp", "#include \"platform/files.h\"", true},
        IncludeCase{"simulator/main.cpp", "#include \"app/app_context.h\"", true},
        IncludeCase{"simulator/main.cpp", "#include \"platform/desktop/desktop_platform.h\"", true},
        IncludeCase{"tools/quotes/main.cpp", "#include \"screens/scene1/scene1.h\"", true},
        IncludeCase{"tools/quotes/main.cpp", "#include \"tools/quotes/source.h\"", true},
        IncludeCase{"engine/font_library.cpp", "#include <SDL2/SDL_ttf.h>", true},
        IncludeCase{"platform/desktop/desktop_url.cpp", "#include <SDL2/SDL.h>", true},
        IncludeCase{"platform/fake/fake_files.cpp", "#include \"platform/fake/call_log.h\"", true},
        IncludeCase{"tests/app/test_startup.cpp", "#include \"simulator/options.h\"", true},
        IncludeCase{"tests/engine/renderer_test.cpp", "#include <SDL2/SDL.h>", true},
        IncludeCase{"bench/home/bench.cpp", "#include \"app/app_context.h\"", true},
        IncludeCase{"services/text_helpers.cpp", "#include <string>", true}));

// All three files hold an include that services may not have. The first two lie in folders the
// walk does not enter; the third sits directly in services and is passed over for its extension
// alone.
TEST_F(LayerRules, SkipBuildAndHiddenFoldersAndNonSourceFiles) {
    write("build/release/services/x.cpp", "#include \"app/app_context.h\"");
    write(".cache/services/x.h", "#include \"app/app_context.h\"");
    write("services/notes.txt", "#include \"app/app_context.h\"");
    EXPECT_TRUE(found().empty()) << describe(found());
}

}  // namespace
