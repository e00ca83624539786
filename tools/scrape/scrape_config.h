#pragma once
// A scraper run: which layout, which pages, which category column. Every setting has the
// configuration the tool was written for as its default; the file-name endings name a site of
// our own.

#include "tools/content_db/database_file.h"
#include "tools/scrape/page_formats.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tools::scrape {

struct FormatDefaults {
    std::string title;  // A to D
    int pages = 0;      // A to D
    int column = 0;
    // A and B: what follows the page number; D: the file-name pattern holding "categoria" and
    // "página"; C: none.
    std::string ending;
};
FormatDefaults defaultsFor(Format format);

inline constexpr std::string_view developerSite = "velmora_citacoes";          // B and C
inline constexpr std::string_view defaultPageE = "Velmora Aforismi.html";     // E
inline constexpr int defaultVariantE = 2;

struct ScrapeOptions {
    Format format = Format::A;
    std::filesystem::path resources;
    std::filesystem::path dataDir;        // the app's working copy, A to D
    std::optional<std::string> title;     // A to D
    std::optional<int> pages;             // A to D
    std::optional<int> column;            // 1 to 45
    std::vector<std::string> files;       // E; empty: the default page
    int variant = defaultVariantE;        // E
    std::optional<std::string> ending;
    std::optional<std::filesystem::path> pagesDir;  // instead of the format's own folder
    bool renumber = false;                // the renumbering step instead of a scrape
    bool dryRun = false;                  // the whole run, then its transaction rolled back
    std::chrono::milliseconds busyTimeout = content::defaultBusyTimeout;
    std::size_t progressBytes = 4 << 20;  // a progress line each time this much more of a page is read
};

// The options a run takes, by their names on the command line: "--title" applies to A to D, and
// so on. Empty when every option in `given` applies to `format` (or to the renumbering step);
// otherwise the reason the first one that does not is refused.
std::string inapplicableOption(Format format, bool renumber, const std::vector<std::string>& given);

// The file-name endings built in, one line per format, for --help.
std::string builtInEndings();

// The folder a format reads its pages from, under the resource folder.
std::filesystem::path pagesFolder(Format format, const std::filesystem::path& resources);

// The file name of page k (from 1) of `title`.
std::string pageFileName(Format format, const std::string& title, int k, const std::string& ending);

}  // namespace tools::scrape
