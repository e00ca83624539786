/*
 * Builds the name for a file being set aside and looks for one not yet taken; the file itself is
 * not moved here.
 */
#include "platform/set_aside.h"

#include <fmt/format.h>

namespace platform {
namespace fs = std::filesystem;

namespace {
const char* word(AsideReason why) {
    switch (why) {
        case AsideReason::Corrupt: return "corrupt";
        case AsideReason::Unreadable: return "unreadable";
        case AsideReason::Link: return "link";
        case AsideReason::NotAFile: return "not-a-file";
    }
    return "corrupt";
}
}  // namespace

fs::path asideName(const fs::path& file, AsideReason why, const LocalTime& when) {
    // The suffix follows the whole name, extension included: a.db, Corrupt, 5 March 2024 07:08:09
    // gives a.db.corrupt-20240305-070809.
    return fs::path(fmt::format("{}.{}-{:04}{:02}{:02}-{:02}{:02}{:02}", file.string(), word(why), when.year, when.month,
                                when.day, when.hour, when.minute, when.second));
}

fs::path freeAsideName(const fs::path& file, AsideReason why, const LocalTime& when) {
    const fs::path base = asideName(file, why, when);
    fs::path target = base;
    std::error_code ec;
    // Each number is added to base, not to the last try, so suffixes do not pile up: with base and
    // base-2 taken, the result is base-3.
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) target = fs::path(base.string() + fmt::format("-{}", n));
    return target;
}

}  // namespace platform
