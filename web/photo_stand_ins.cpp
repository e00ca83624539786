/*
 * Reads tab-separated lines into a map from photo number to two colours, then paints a gradient
 * for a path whose number is in it. Parsing drops malformed lines, so a lookup meets only complete
 * entries. A lookup ends with nothing at the first step that fails, and each picture is a new
 * surface.
 */
#include "web/photo_stand_ins.h"

#include "platform/atomic_file.h"

#include <charconv>
#include <sstream>

namespace web {
namespace {

constexpr int kWidth = 4, kHeight = 64;  // stretched over the card, smoothly

// from_chars stops quietly at the first non-hex character, so the end check is what refuses
// "12g456"; six digits also leave the top byte zero.
std::optional<std::uint32_t> hexColour(std::string_view text) {
    if (text.size() != 6) return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The photo number in "assets/imgN.jpg".
std::optional<int> photoNumber(std::string_view path) {
    constexpr std::string_view prefix = "assets/img", suffix = ".jpg";
    if (!path.starts_with(prefix) || !path.ends_with(suffix)) return std::nullopt;
    // The suffix starts with a dot, which the prefix lacks, so the two cannot overlap and the
    // length cannot wrap; "assets/img.jpg" leaves it empty.
    const std::string_view digits = path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
    int n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return n;
}

std::uint32_t mix(std::uint32_t a, std::uint32_t b, int step, int steps) {
    std::uint32_t out = 0xff000000u;
    for (int shift : {16, 8, 0}) {
        const int from = static_cast<int>((a >> shift) & 0xff), to = static_cast<int>((b >> shift) & 0xff);
        // Channels are mixed apart, and each result stays between its two ends, so no bits spill
        // into the next. From 16 to 32 at step 21 of 63: 16 + 367 / 63 = 21.
        const int v = from + ((to - from) * step + steps / 2) / steps;
        out |= static_cast<std::uint32_t>(v) << shift;
    }
    return out;
}

}  // namespace

PhotoStandIns PhotoStandIns::parse(const std::string& table) {
    PhotoStandIns out;
    std::istringstream lines(table);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string number, hash, top, bottom;
        if (!std::getline(fields, number, '\t') || !std::getline(fields, hash, '\t') ||
            !std::getline(fields, top, '\t') || !std::getline(fields, bottom, '\t'))
            continue;
        int n = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), n);
        const auto t = hexColour(top), b = hexColour(bottom);
        if (error != std::errc() || end != number.data() + number.size() || n < 1 || !t || !b) continue;
        // A number listed twice keeps its last valid line.
        out.m_tints[n] = Tints{*t, *b};
    }
    return out;
}

PhotoStandIns PhotoStandIns::read(const std::filesystem::path& file) {
    const auto text = platform::readWholeFile(file);
    return text ? parse(*text) : PhotoStandIns{};
}

std::optional<PhotoStandIns::Tints> PhotoStandIns::tintsFor(const std::string& path) const {
    const auto n = photoNumber(path);
    if (!n) return std::nullopt;
    const auto it = m_tints.find(*n);
    if (it == m_tints.end()) return std::nullopt;
    return it->second;
}

engine::SurfacePtr PhotoStandIns::picture(const std::string& path) const {
    const auto tints = tintsFor(path);
    if (!tints) return nullptr;
    engine::SurfacePtr s = engine::newArgbSurface(kWidth, kHeight);
    if (!s) return nullptr;
    for (int y = 0; y < kHeight; ++y) {
        // Rows are found by pitch, in bytes, as a surface may pad them beyond the width.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        const std::uint32_t c = mix(tints->top, tints->bottom, y, kHeight - 1);
        for (int x = 0; x < kWidth; ++x) row[x] = c;
    }
    return s;
}

}  // namespace web
