#pragma once
// What a page shows for a photo still on its way (never fetched, and offline): a vertical gradient
// from the colour of the photo's top to that of its bottom, read from the page's table of them
// (web/page/art/photo_tints.tsv, in the first screens' pack). The photo replaces it once it comes.

#include "engine/sdl_handles.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace web {

class PhotoStandIns {
public:
    struct Tints {
        std::uint32_t top = 0, bottom = 0;  // 0xRRGGBB
    };

    // Lines of "NUMBER<TAB>HASH<TAB>RRGGBB<TAB>RRGGBB"; a line that is not one is passed over.
    static PhotoStandIns parse(const std::string& table);
    // The table in `file`; empty when it cannot be read.
    static PhotoStandIns read(const std::filesystem::path& file);

    std::optional<Tints> tintsFor(const std::string& path) const;
    // The gradient for "assets/imgN.jpg" (null for any other path, or a photo the table lacks).
    engine::SurfacePtr picture(const std::string& path) const;
    std::size_t size() const { return m_tints.size(); }

private:
    std::map<int, Tints> m_tints;
};

}  // namespace web
