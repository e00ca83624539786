/*
 * Turns the thumbnail table into one frame list per sheet and a lookup from photo number to sheet
 * and frame. parseLine checks a line against thumbSheetSpecs; parseThumbSheets records why a line
 * failed, goes on with the next, and finally hands each list to an ImageSheet. frameOf then
 * answers from the lookup, without going back to the table.
 */
#include "services/thumb_sheets.h"

#include "services/backgrounds.h"
#include "services/text_helpers.h"

#include <charconv>

namespace services {

const std::array<ThumbSheetSpec, 3> thumbSheetSpecs = {{
    {"thumbSheet", "assets/thumbSheet.png", 1216, 1216, 1, 59},
    {"thumbSheet2", "assets/thumbSheet2.png", 1064, 760, 60, 94},
    {"thumbSheet3", "assets/thumbSheet3.png", 1064, 912, 95, 134},
}};

namespace {

// The whole text must be a number: from_chars stops at the first character it cannot use, so "12a"
// yields 12 and is refused only by the end check. Empty text and overflow come back as errors.
std::optional<int> toInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

struct Line {
    int sheet = -1;
    int frame = 0, photo = 0;
    engine::PixelRect rect;
};

std::optional<Line> parseLine(std::string_view text, std::string& why) {
    const auto fields = split(text, '\t');
    if (fields.size() != 7) {
        why = "not seven fields";
        return std::nullopt;
    }
    Line line;
    for (std::size_t s = 0; s < thumbSheetSpecs.size(); ++s)
        if (fields[0] == thumbSheetSpecs[s].name) line.sheet = static_cast<int>(s);
    if (line.sheet < 0) {
        why = "unknown sheet";
        return std::nullopt;
    }
    std::array<int, 6> n{};
    for (std::size_t i = 0; i < n.size(); ++i) {
        const auto v = toInt(trim(fields[i + 1]));
        if (!v) {
            why = "not a number";
            return std::nullopt;
        }
        n[i] = *v;
    }
    line.frame = n[0];
    line.photo = n[1];
    line.rect = {n[2], n[3], n[4], n[5]};
    const ThumbSheetSpec& spec = thumbSheetSpecs[static_cast<std::size_t>(line.sheet)];
    // The frame number must agree with the photo's place in its sheet's range: on thumbSheet2,
    // which starts at photo 60, photo 62 has to be frame 3.
    if (line.photo < spec.firstPhoto || line.photo > spec.lastPhoto || line.frame != line.photo - spec.firstPhoto + 1) {
        why = "photo or frame outside its sheet";
        return std::nullopt;
    }
    const auto& r = line.rect;
    // Comparing x with width - w avoids the sum x + w, which could overflow on numbers from the
    // file. The subtraction is harmless because w is known to be positive by then.
    if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x > spec.width - r.w || r.y > spec.height - r.h) {
        why = "rectangle outside the sheet";
        return std::nullopt;
    }
    return line;
}

}  // namespace

std::optional<ThumbFrame> ThumbSheets::frameOf(int photo) const {
    if (!isPhoto(photo)) return std::nullopt;
    const auto [sheet, frame] = m_where[static_cast<std::size_t>(photo)];
    if (sheet < 0) return std::nullopt;
    return ThumbFrame{m_sheets[static_cast<std::size_t>(sheet)], static_cast<std::size_t>(frame)};
}

std::size_t ThumbSheets::frameCount() const {
    std::size_t n = 0;
    for (const auto& s : m_sheets) n += s ? s->frameCount() : 0;
    return n;
}

ThumbSheets parseThumbSheets(std::string_view table) {
    ThumbSheets out;
    // Zeroed pairs would point every photo at the first frame of the first sheet, so -1 has to be
    // written in explicitly.
    out.m_where.fill({-1, -1});
    std::array<std::vector<engine::PixelRect>, 3> frames;
    int lineNumber = 0;
    for (const std::string& raw : split(table, '\n')) {
        // Blank lines count too, so the number in a problem matches the line in the file.
        ++lineNumber;
        std::string text = raw;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (trim(text).empty()) continue;
        std::string why;
        const auto line = parseLine(text, why);
        if (!line) {
            out.m_problems.push_back("line " + std::to_string(lineNumber) + ": " + why);
            continue;
        }
        auto& where = out.m_where[static_cast<std::size_t>(line->photo)];
        // The first line accepted for a photo wins; later ones are only reported.
        if (where.first >= 0) {
            out.m_problems.push_back("line " + std::to_string(lineNumber) + ": photo given twice");
            continue;
        }
        // The index saved is the position in the list of accepted rectangles, not the table's
        // frame number. If the line for frame 2 was dropped, frame 3 gets index 1. It must be
        // taken before the push.
        auto& list = frames[static_cast<std::size_t>(line->sheet)];
        where = {line->sheet, static_cast<int>(list.size())};
        list.push_back(line->rect);
    }
    for (std::size_t s = 0; s < frames.size(); ++s)
        out.m_sheets[s] = std::make_shared<engine::ImageSheet>(thumbSheetSpecs[s].image, std::move(frames[s]));
    return out;
}

ThumbSheets loadThumbSheets(platform::Files& files) {
    const auto text = files.read(thumbSheetsTable, platform::Directory::Resource);
    ThumbSheets sheets = parseThumbSheets(text.value_or(""));
    if (!text) sheets.m_problems.push_back(std::string(thumbSheetsTable) + " cannot be read");
    return sheets;
}

}  // namespace services
