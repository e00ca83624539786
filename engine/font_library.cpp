#include "engine/font_library.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

FontLibrary::FontLibrary(std::vector<fs::path> searchDirs, fs::path fallback)
    : m_dirs(std::move(searchDirs)), m_fallback(std::move(fallback)) {
    TTF_Init();  // reference-counted by SDL_ttf
}

namespace {
constexpr std::size_t kOpenFonts = 48;
}  // namespace

FontLibrary::~FontLibrary() {
    for (auto& [key, f] : m_fonts)
        if (f.font) TTF_CloseFont(f.font);
    TTF_Quit();
}

void FontLibrary::setPixelsPerUnit(double ppu) {
    if (ppu <= 0 || ppu == m_pixelsPerUnit) return;
    m_pixelsPerUnit = ppu;
    ++m_generation;
}

fs::path FontLibrary::findDefaultFont(const std::vector<fs::path>& dirs) {
    std::error_code ec;
    for (const char* name : {"Roboto-Regular.ttf", "DejaVuSans.ttf"})
        for (const auto& d : dirs)
            if (fs::is_regular_file(d / name, ec)) return d / name;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// A search directory's "fonts.tsv" maps the names the app asks for to the files that ship under
// them, one "name<TAB>file" a line; the file must lie in that directory.
std::optional<fs::path> FontLibrary::mapped(const std::string& name) {
    if (!m_aliasesRead) {
        m_aliasesRead = true;
        for (const auto& d : m_dirs) {
            std::ifstream in(d / "fonts.tsv");
            std::string line;
            while (std::getline(in, line)) {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                const auto tab = line.find('\t');
                if (tab == std::string::npos) continue;
                const std::string file = line.substr(tab + 1);
                if (file.empty() || file.find('/') != std::string::npos || file.find("..") != std::string::npos) continue;
                m_aliases.emplace(line.substr(0, tab), d / file);
            }
        }
    }
    const auto it = m_aliases.find(name);
    std::error_code ec;
    if (it == m_aliases.end() || !fs::is_regular_file(it->second, ec)) return std::nullopt;
    return it->second;
}

fs::path FontLibrary::resolve(const std::string& name) {
    if (name.empty()) return m_fallback;
    if (auto it = m_resolved.find(name); it != m_resolved.end()) return it->second;

    std::error_code ec;
    fs::path found = mapped(name).value_or(fs::path());
    const fs::path asGiven(name);
    if (found.empty() && asGiven.is_absolute() && fs::is_regular_file(asGiven, ec)) found = asGiven;
    for (const auto& d : m_dirs) {
        if (!found.empty()) break;
        for (const char* ext : {"", ".ttf", ".otf"}) {
            const fs::path candidate = d / (name + ext);
            if (fs::is_regular_file(candidate, ec)) {
                found = candidate;
                break;
            }
        }
    }
    if (found.empty()) {
        if (m_warned.insert(name).second)
            std::fprintf(stderr, "engine: font \"%s\" not found, using %s\n", name.c_str(),
                         m_fallback.filename().c_str());
        found = m_fallback;
    }
    m_resolved[name] = found;
    return found;
}

TTF_Font* FontLibrary::font(const fs::path& file, int pixelSize) {
    const auto key = std::make_pair(file.string(), pixelSize);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) {
        it->second.lastUsed = ++m_uses;
        return it->second.font;
    }
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f && file != m_fallback) {
        if (m_warned.insert(file.string()).second)
            std::fprintf(stderr, "engine: cannot open font %s: %s\n", file.c_str(), TTF_GetError());
        return font(m_fallback, pixelSize);
    }
    if (!f && m_warned.insert(file.string()).second)
        std::fprintf(stderr, "engine: cannot open font %s: %s\n", file.c_str(), TTF_GetError());
    if (m_fonts.size() >= kOpenFonts) {
        auto oldest = m_fonts.begin();
        for (auto it = m_fonts.begin(); it != m_fonts.end(); ++it)
            if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
        if (oldest->second.font) TTF_CloseFont(oldest->second.font);
        m_fonts.erase(oldest);
    }
    m_fonts[key] = OpenFont{f, ++m_uses};
    return f;
}

std::shared_ptr<const TextLayout> FontLibrary::layout(const TextStyle& style, const std::string& text) {
    auto out = std::make_shared<TextLayout>();
    out->serial = m_nextSerial++;
    const int px = std::max(1, static_cast<int>(std::lround(style.size * m_pixelsPerUnit)));
    TTF_Font* f = font(resolve(style.font), px);
    if (!f) return out;

    out->lineHeight = TTF_FontLineSkip(f) / m_pixelsPerUnit;
    out->height = out->lineHeight;
    if (text.empty()) return out;

    TTF_SetFontWrappedAlign(f, style.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                               : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                 : TTF_WRAPPED_ALIGN_LEFT);
    const auto wrapPx =
        style.wrapWidth > 0 ? static_cast<Uint32>(std::max(1L, std::lround(style.wrapWidth * m_pixelsPerUnit))) : 0u;
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, wrapPx);
    if (!s) return out;  // nothing drawable, e.g. only line breaks
    out->surface = adoptSurface(s);
    out->width = s->w / m_pixelsPerUnit;
    out->height = s->h / m_pixelsPerUnit;
    return out;
}

}  // namespace engine
