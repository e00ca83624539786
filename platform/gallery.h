#pragma once
// The device's photo gallery.

#include <filesystem>

namespace platform {

class Gallery {
public:
    virtual ~Gallery() = default;
    // Adds a copy of an encoded image file (PNG or JPEG) to the gallery; the file itself stays.
    virtual bool saveImage(const std::filesystem::path& imageFile) = 0;
    // Where there is no gallery (a browser page), the picture is downloaded instead, and the app
    // says so.
    virtual bool savesAsDownload() const { return false; }
};

}  // namespace platform
