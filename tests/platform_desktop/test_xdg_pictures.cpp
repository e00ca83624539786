/*
 * Checks how the user's pictures folder is found: first the parser alone, on the text of a
 * user-dirs file, then the whole lookup with a made-up environment and a scratch config folder.
 * The lookup takes its variables through a function, so the tests do not depend on the real
 * environment of the machine.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/atomic_file.h"
#include "platform/desktop/xdg_pictures.h"
#include "support/scratch.h"

namespace platform::desktop {
namespace {

struct UserDirsCase {
    const char* name;
    const char* content;
    // Empty means that the text holds no usable entry, and the parser must then return nothing
    // rather than a guess.
    std::optional<std::string> expected;
};

void PrintTo(const UserDirsCase& c, std::ostream* os) { *os << c.name; }

class UserDirs : public ::testing::TestWithParam<UserDirsCase> {};

TEST_P(UserDirs, ReadsThePicturesEntry) {
    const auto found = picturesDirFromUserDirs(GetParam().content, "/home/ada");
    // The failure branch prints the path that was found by mistake; the message is evaluated only
    // when found has a value.
    if (GetParam().expected)
        EXPECT_EQ(found, std::filesystem::path(*GetParam().expected));
    else
        EXPECT_FALSE(found) << *found;
}

// $HOME is replaced by /home/ada, so \"$HOME/\" becomes /home/ada without its final slash. $HOMEX
// must not be read as $HOME followed by X, and a relative path is refused instead of being joined
// to the home folder.
INSTANTIATE_TEST_SUITE_P(
    Entries, UserDirs,
    ::testing::Values(
        UserDirsCase{"HomeRelative", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Immagini\"\n",
                     "/home/ada/Immagini"},
        UserDirsCase{"Absolute", "XDG_PICTURES_DIR=\"/srv/foto\"", "/srv/foto"},
        UserDirsCase{"HomeItself", "XDG_PICTURES_DIR=\"$HOME/\"", "/home/ada"},
        UserDirsCase{"EscapedQuote", "XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"", "/home/ada/My \"Pics\""},
        UserDirsCase{"LastWins", "XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"", "/home/ada/b"},
        UserDirsCase{"Commented", "# XDG_PICTURES_DIR=\"$HOME/x\"\n", std::nullopt},
        UserDirsCase{"Relative", "XDG_PICTURES_DIR=\"Pictures\"", std::nullopt},
        UserDirsCase{"OtherVariableOfHome", "XDG_PICTURES_DIR=\"$HOMEX/p\"", std::nullopt},
        UserDirsCase{"Missing", "XDG_MUSIC_DIR=\"$HOME/Music\"", std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(XdgPicturesDir, UsesTheConfigFileElseHomePictures) {
    testkit::ScratchDir config;
    std::map<std::string, std::string> env{{"HOME", "/home/ada"}, {"XDG_CONFIG_HOME", config.path.string()}};
    const EnvironmentLookup lookup = [&env](const char* name) -> std::optional<std::string> {
        const auto it = env.find(name);
        return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    // The config folder is still empty, so the default under HOME applies.
    EXPECT_EQ(xdgPicturesDir(lookup), "/home/ada/Pictures");

    ASSERT_TRUE(writeFileAtomically(config.path / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"));
    // The same lookup now gives another answer, so the file has to be read on each call and not
    // remembered.
    EXPECT_EQ(xdgPicturesDir(lookup), "/home/ada/Bilder");
}

}  // namespace
}  // namespace platform::desktop
