/*
 * Decides, per page layout, where the saved pages lie, what their files are called and which
 * command-line options make sense. defaultsFor supplies the title, page count, category column and
 * ending a run falls back on; pagesFolder and pageFileName turn those, or the user's own values,
 * into paths. builtInEndings feeds the same defaults through pageFileName, so the help text shows
 * the names a run looks for. inapplicableOption checks the options given against a table of option
 * names and format letters.
 */
#include "tools/scrape/scrape_config.h"

#include "tools/scrape/renumber.h"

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
        // Only the column counts for E: its files are named one by one, so no title, page count or
        // ending enters their paths.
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
    const std::string page = k == 1 ? "" : ", página " + std::to_string(k);
    struct Slot {
        std::size_t at;
        std::string_view word;
        const std::string* text;
    };
    // Either word may be absent: find then gives npos, the largest value, so the swap puts that
    // slot last and the loop skips it. With the default pattern and the title sonhos, page 1
    // becomes "Frases de sonhos - Velmora Frases.html" and page 2 "Frases de sonhos, página 2 -
    // Velmora Frases.html".
    Slot slots[] = {{pattern.find("categoria"), "categoria", &title}, {pattern.find("página"), "página", &page}};
    if (slots[1].at < slots[0].at) std::swap(slots[0], slots[1]);
    std::string name;
    std::size_t from = 0;
    for (const auto& slot : slots) {
        if (slot.at == std::string::npos) continue;
        name += pattern.substr(from, slot.at - from) + *slot.text;
        from = slot.at + slot.word.size();
    }
    return name + pattern.substr(from);
}
}  // namespace

std::string pageFileName(Format format, const std::string& title, int k, const std::string& ending) {
    const auto number = std::to_string(k);
    switch (format) {
        // Page 1 carries no number here, unlike in B and C: "Superação - Velmora
        // Pensamentos.html", then "Superação (2) - Velmora Pensamentos.html".
        case Format::A:
            return title + (k >= 2 ? " (" + number + ")" : "") + ending;
        case Format::B:
            return title + " - Página " + number + ending;
        // The name is fixed up to its extension and `ending` is ignored, which is why the table
        // below leaves C out of --ending.
        case Format::C:
            return title + " (p." + number + ").html";
        case Format::D:
            return fromPattern(ending, title, k);
        case Format::E:
            return title;
    }
    return title;
}

}  // namespace tools::scrape

namespace tools::scrape {

namespace {
struct Applies {
    std::string_view option;
    std::string_view formats;  // the letters of the formats it applies to
};
// --resources, --dry-run and --quiet apply to every run; none of these to --renumber.
constexpr Applies applicability[] = {
    {"--format", "ABCDE"}, {"--data-dir", "ABCD"}, {"--title", "ABCD"},   {"--pages", "ABCD"},
    {"--column", "ABCDE"}, {"--file", "E"},        {"--variant", "E"},    {"--ending", "ABD"},
    {"--pages-dir", "ABCDE"},
};

// Relies on the enumerators running from A = 0 without a gap; otherwise the table would be
// searched for the wrong letter.
char letterOf(Format format) { return static_cast<char>('A' + static_cast<int>(format)); }
}  // namespace

// Stops at the first refused name in the order of `given`. A name without a row in the table
// passes. For example, --file with format B gives "--file does not apply to format B (only to E)".
std::string inapplicableOption(Format format, bool renumber, const std::vector<std::string>& given) {
    for (const auto& name : given) {
        for (const auto& rule : applicability) {
            if (rule.option != name) continue;
            if (renumber)
                return name + " does not apply to --renumber, which reads no page and numbers " +
                       std::string(renumberDatabase);
            if (!renumber && rule.formats.find(letterOf(format)) == std::string_view::npos) {
                std::string formats;
                for (const char f : rule.formats) formats += (formats.empty() ? "" : ", ") + std::string(1, f);
                return name + " does not apply to format " + std::string(1, letterOf(format)) + " (only to " +
                       formats + ")";
            }
        }
    }
    return {};
}

std::string builtInEndings() {
    std::string lines;
    for (const auto format : {Format::A, Format::B, Format::C, Format::D}) {
        const auto d = defaultsFor(format);
        lines += std::string("  ") + letterOf(format) + ": \"" + pageFileName(format, d.title, 1, d.ending) +
                 "\", page 2 \"" + pageFileName(format, d.title, 2, d.ending) + "\"";
        if (format != Format::C) lines += "; ending \"" + d.ending + "\"";
        lines += "\n";
    }
    lines += "  E: \"" + std::string(defaultPageE) + "\"\n";
    return lines;
}

}  // namespace tools::scrape
