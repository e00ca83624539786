/*
 * Finds the user's pictures folder from a shell-style assignment in the user-dirs file. The home
 * folder is settled first, since the config path and a $HOME value are both built on it. The
 * file's text is then cut into lines, unquoted and resolved; when that yields nothing, a fixed
 * folder under home is the answer.
 */
#include "platform/desktop/xdg_pictures.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

#include "platform/atomic_file.h"

namespace platform::desktop {
namespace fs = std::filesystem;
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The file is written as shell assignments of double-quoted values; a backslash escapes the
// next character.
std::optional<std::string> unquote(std::string_view value) {
    if (value.size() < 2 || value.front() != '"') return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\\' && i + 1 < value.size()) {
            out += value[++i];
        } else if (c == '"') {
            // Only blanks may follow the closing quote: "$HOME/Foto"x is refused as a whole.
            return trim(value.substr(i + 1)).empty() ? std::optional<std::string>(out) : std::nullopt;
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> picturesDirFromUserDirs(std::string_view content, const fs::path& home) {
    std::optional<fs::path> found;
    while (!content.empty()) {
        const auto eol = content.find('\n');
        const std::string_view line = trim(content.substr(0, eol));
        content = eol == std::string_view::npos ? std::string_view{} : content.substr(eol + 1);
        constexpr std::string_view key = "XDG_PICTURES_DIR=";
        if (!line.starts_with(key)) continue;
        const auto value = unquote(trim(line.substr(key.size())));
        // A line that cannot be unquoted leaves an earlier good value standing.
        if (!value) continue;
        constexpr std::string_view homeRef = "$HOME";
        // The name must end there: $HOME and $HOME/Foto match, $HOMEDIR/Foto does not.
        if (value->starts_with(homeRef) && (value->size() == homeRef.size() || (*value)[homeRef.size()] == '/')) {
            // Skips the slash too, so $HOME/Foto leaves Foto. For a bare $HOME, position 6 is past
            // the size of 5 and substr would throw; min makes the rest empty, which means home
            // itself.
            const std::string rest = value->substr(std::min(value->size(), homeRef.size() + 1));
            found = (rest.empty() ? home : home / rest).lexically_normal();
        } else if (value->starts_with('/'))
            found = fs::path(*value).lexically_normal();
        // Like the shell that reads the file, the last assignment wins.
    }
    return found;
}

fs::path xdgPicturesDir(const EnvironmentLookup& environment) {
    fs::path home;
    if (auto h = environment("HOME"); h && !h->empty()) {
        home = *h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    }
    fs::path config = home / ".config";
    // A relative XDG_CONFIG_HOME is ignored and .config under home stays in use.
    if (auto c = environment("XDG_CONFIG_HOME"); c && !c->empty() && fs::path(*c).is_absolute()) config = *c;
    if (const auto content = readWholeFile(config / "user-dirs.dirs"))
        if (auto dir = picturesDirFromUserDirs(*content, home)) return *dir;
    return home / "Pictures";
}

fs::path xdgPicturesDir() {
    return xdgPicturesDir([](const char* name) -> std::optional<std::string> {
        // An unset variable becomes nullopt; one set to nothing stays an empty string, which the
        // overload above treats the same way.
        if (const char* v = std::getenv(name)) return std::string(v);
        return std::nullopt;
    });
}

}  // namespace platform::desktop
