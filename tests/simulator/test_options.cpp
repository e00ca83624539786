// Where the simulator keeps an install when no --data-dir is given.
#include "simulator/options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace simulator {
namespace {

// Sets or unsets an environment variable for one test and puts it back after.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvVar() {
        if (m_old) ::setenv(m_name, m_old->c_str(), 1);
        else ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(DefaultDataDir, FollowsXdgThenHomeAndNeverASharedFolderByDefault) {
    {
        EnvVar xdg("XDG_DATA_HOME", "/x/data");
        EXPECT_EQ(defaultDataDir("iphone"), std::filesystem::path("/x/data/velmora/iphone"));
    }
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    {
        EnvVar home("HOME", "/home/ada");
        EXPECT_EQ(defaultDataDir("tablet"), std::filesystem::path("/home/ada/.local/share/velmora/tablet"));
    }
    EnvVar home("HOME", nullptr);
    const auto dir = defaultDataDir("tablet").string();
    const auto shared = (std::filesystem::temp_directory_path() / "velmora").string();
    EXPECT_NE(dir.rfind(shared + "/", 0), 0u) << dir << ": a name anyone could create first";
    EXPECT_NE(dir.find("/.local/share/velmora/tablet"), std::string::npos) << "the account's own home: " << dir;
}

}  // namespace
}  // namespace simulator
