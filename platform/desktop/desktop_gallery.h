#pragma once
// The photo gallery of the simulator: a folder of the install (made at the first save). Each
// save is a new file named after the moment it was made; every save is recorded for
// `dump gallery`.

#include <filesystem>
#include <vector>

#include "platform/console.h"
#include "platform/gallery.h"
#include "platform/wall_clock.h"

namespace platform::desktop {

struct GalleryRecord {
    std::filesystem::path source;
    std::filesystem::path saved;  // empty when the save failed
};

class DesktopGallery final : public Gallery {
public:
    DesktopGallery(std::filesystem::path picturesDir, const WallClock& clock, Console console);

    bool saveImage(const std::filesystem::path& imageFile) override;
    const std::filesystem::path& picturesDir() const { return m_dir; }
    const std::vector<GalleryRecord>& records() const { return m_records; }

private:
    std::filesystem::path m_dir;
    const WallClock& m_clock;
    Console m_console;
    std::vector<GalleryRecord> m_records;
};

}  // namespace platform::desktop
