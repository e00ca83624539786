/*
 * Copies an image into the pictures folder under a name made from the local time. The source is
 * read completely before the folder is created or a name is claimed, so an unreadable image leaves
 * nothing behind there. Failures after that go through one helper, which reports the reason and
 * records the attempt with an empty saved path.
 */
#include "platform/desktop/desktop_gallery.h"

#include <algorithm>
#include <cctype>

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include "platform/atomic_file.h"

namespace platform::desktop {
namespace fs = std::filesystem;

DesktopGallery::DesktopGallery(fs::path picturesDir, const WallClock& clock, Console console)
    : m_dir(std::move(picturesDir)), m_clock(clock), m_console(std::move(console)) {}

bool DesktopGallery::saveImage(const fs::path& imageFile) {
    auto fail = [&](const std::string& why) {
        if (m_console) m_console("gallery: " + why);
        m_records.push_back({imageFile, {}});
        return false;
    };
    const auto bytes = readWholeFile(imageFile);
    if (!bytes) return fail("cannot read " + imageFile.string());
    std::error_code ec;
    fs::create_directories(m_dir, ec);
    if (ec) return fail("cannot create " + m_dir.string() + ": " + ec.message());

    std::string extension = imageFile.extension().string();
    // "IMG.PNG" gives ".png". The parameter is unsigned char because tolower is undefined for
    // negative values other than EOF.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const LocalTime t = m_clock.localNow();
    const std::string stem =
        fmt::format("Velmora_{:04}{:02}{:02}_{:02}{:02}{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
    // Several saves within a second get their own files: the name is claimed with O_EXCL
    // before the content is put in place.
    fs::path target;
    // The first candidate has no number, the next ones end in _2, _3 and so on up to _999. For 5
    // March 2024, 09:07:02, the time part is 20240305_090702.
    for (int n = 1; n < 1000; ++n) {
        const fs::path candidate = m_dir / (n == 1 ? stem + extension : fmt::format("{}_{}{}", stem, n, extension));
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            target = candidate;
            break;
        }
    }
    if (target.empty()) return fail("no free file name for " + stem + extension + " in " + m_dir.string());
    std::string error;
    if (!writeFileAtomically(target, *bytes, &error)) {
        // Removes the empty file that claimed the name, so that a failed save leaves no blank
        // image.
        fs::remove(target, ec);
        return fail(error);
    }
    m_records.push_back({imageFile, target});
    return true;
}

}  // namespace platform::desktop
