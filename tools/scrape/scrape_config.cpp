/*
 * Holds what differs between the layouts outside their parsing: default settings, page folder and
 * file naming. The run combines them by joining the folder with a file name for each page number,
 * using a default where no option was given.
 */
#include "tools/scrape/scrape_config.h"

namespace tools::scrape {

FormatDefaults defaultsFor(Format format) {
    switch (format) {
        case Format::A:
            return {"Superação", 1, 27, " - Velmora Pensamentos.html"};
        case Format::B:
            return {"Frases de Desculpas", 4, 38, " - Velmora Citações.html"};
        case Format::C:
            return {"Frases de Auto-Confiança", 4, 23, ""};
        case Format::D:
            return {"sonhos", 15, 32, "Frases de categoriapágina - Velmora Frases.html"};
        // No title or page count: this format takes its file names from ScrapeOptions::files.
        case Format::E:
            return {"", 0, 45, ""};
    }
    return {};
}

std::filesystem::path pagesFolder(Format format, const std::filesystem::path& resources) {
    switch (format) {
        case Format::A:
        case Format::D:
            return resources / "assets" / "database";
        case Format::B:
        case Format::C:
            return resources / "tools" / "no_incluir" / std::string(developerSite);
        case Format::E:
            return resources / "CITAS";
    }
    return resources;
}

namespace {
// The pattern's two words are found in the pattern itself, so that a title holding "página"
// is never taken for the placeholder.
std::string fromPattern(const std::string& pattern, const std::string& title, int k) {
    // The first page carries no number in its name.
    const std::string page = k == 1 ? "" : ", página " + std::to_string(k);
    struct Slot {
        std::size_t at;
        std::string_view word;
        const std::string* text;
    };
    // Both words are located before any text is put in; the slots only point at `title` and
    // `page`, which outlive them.
    Slot slots[] = {{pattern.find("categoria"), "categoria", &title}, {pattern.find("página"), "página", &page}};
    // The copy below runs left to right, so the slots must be in pattern order. A missing word has
    // npos, the largest value, and sorts last.
    if (slots[1].at < slots[0].at) std::swap(slots[0], slots[1]);
    std::string name;
    std::size_t from = 0;
    for (const auto& slot : slots) {
        if (slot.at == std::string::npos) continue;
        // With title "sonhos" and k = 2, "Frases de categoriapágina - Velmora Frases.html" gives
        // "Frases de sonhos, página 2 - Velmora Frases.html".
        name += pattern.substr(from, slot.at - from) + *slot.text;
        from = slot.at + slot.word.size();
    }
    return name + pattern.substr(from);
}
}  // namespace

std::string pageFileName(Format format, const std::string& title, int k, const std::string& ending) {
    const auto number = std::to_string(k);
    switch (format) {
        case Format::A:
            // Page 1 is the bare title plus ending; page 2 puts " (2)" between them.
            return title + (k >= 2 ? " (" + number + ")" : "") + ending;
        case Format::B:
            return title + " - Página " + number + ending;
        case Format::C:
            // The extension is fixed here, so `ending` has no effect for this format.
            return title + " (p." + number + ").html";
        case Format::D:
            return fromPattern(ending, title, k);
        case Format::E:
            return title;
    }
    return title;
}

}  // namespace tools::scrape
