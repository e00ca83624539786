#pragma once
// The frame table of the picker's three thumbnail atlases, "assets/thumbSheets.tsv": one line per
// photo, tab-separated: sheet name, frame number (1-based within the sheet), photo number, and the
// frame's x, y, width and height in the sheet's pixels.
//
// The table comes with the atlas images and is read as outside input: a line that does not parse,
// names no known sheet, gives a photo outside its sheet's range or a rectangle outside the sheet
// is left out (and said in `problems`); its photo then has no frame, and the picker draws that
// photo from its own file instead.

#include "engine/image.h"
#include "platform/files.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

inline constexpr std::string_view thumbSheetsTable = "assets/thumbSheets.tsv";

struct ThumbSheetSpec {
    const char* name;   // `thumbSheet`, `thumbSheet2`, `thumbSheet3`
    const char* image;  // e.g. "assets/thumbSheet.png"
    int width, height;  // pixels
    int firstPhoto, lastPhoto;
};
extern const std::array<ThumbSheetSpec, 3> thumbSheetSpecs;

struct ThumbFrame {
    std::shared_ptr<const engine::ImageSheet> sheet;
    std::size_t frame = 0;  // 0-based, as engine::SheetFrame takes it
};

class ThumbSheets {
public:
    // The frame of photo n (1…134), or nothing.
    std::optional<ThumbFrame> frameOf(int photo) const;
    std::size_t frameCount() const;
    const std::vector<std::string>& problems() const { return m_problems; }

private:
    friend ThumbSheets parseThumbSheets(std::string_view table);
    friend ThumbSheets loadThumbSheets(platform::Files& files);
    std::array<std::shared_ptr<engine::ImageSheet>, 3> m_sheets;
    // Per photo: its sheet (index into m_sheets) and frame, or -1.
    std::array<std::pair<int, int>, 135> m_where{};
    std::vector<std::string> m_problems;
};

ThumbSheets parseThumbSheets(std::string_view table);
// Reads the table from the resources; an absent table gives no frames and one problem.
ThumbSheets loadThumbSheets(platform::Files& files);

}  // namespace services
