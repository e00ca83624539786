/*
 * Carries out a whole run: it settles the options, opens and checks the target database, then
 * reads page after page and stores the quotes inside one transaction. A page goes from file to
 * text, through the reader of its format to PageQuotes, and from there to writeQuote, while one
 * ScrapeReport collects the counts. Renumbering is a separate path that shares only the opening
 * check and the transaction pattern. Errors that prevent the run return exit code 1; a missing
 * page or refused quote is counted and the run goes on.
 */
#include "tools/scrape/scrape_run.h"

#include "tools/content_db/working_copy.h"
#include "tools/scrape/quote_writer.h"
#include "tools/scrape/renumber.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace tools::scrape {

namespace {

// The bounds must agree with the text of the error message in runScrape, which spells them out.
constexpr int firstColumn = 1;
constexpr int lastColumn = 45;

ScrapeReport failed(std::string message) {
    ScrapeReport report;
    report.exitCode = 1;
    report.error = std::move(message);
    return report;
}

std::optional<std::string> readPage(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as saved, with no line-end conversion, so the markers and byte
    // limits see the real page.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::vector<PageQuote> readPageQuotes(Format format, std::string_view page, int variant) {
    switch (format) {
        case Format::A:
            return readFormatA(page);
        case Format::B:
            return readFormatB(page);
        case Format::C:
            return readFormatC(page);
        case Format::D:
            return readFormatD(page);
        case Format::E:
            return readFormatE(page, variant);
    }
    return {};
}

// The page files of the run, in order.
std::vector<std::filesystem::path> pagePaths(const ScrapeOptions& o) {
    // A folder given in the options replaces the format's own for all formats, E included.
    const auto folder = o.pagesDir.value_or(pagesFolder(o.format, o.resources));
    std::vector<std::filesystem::path> paths;
    if (o.format == Format::E) {
        // The conditional yields a vector of its own, which lives until the loop ends. An absolute
        // path in `files` replaces the folder when joined.
        for (const auto& file : o.files.empty() ? std::vector<std::string>{std::string(defaultPageE)} : o.files)
            paths.push_back(folder / file);
        return paths;
    }
    const auto defaults = defaultsFor(o.format);
    const auto title = o.title.value_or(defaults.title);
    const auto ending = o.ending.value_or(defaults.ending);
    // A page count of 0 gives no paths, and the run then commits without reading anything.
    for (int k = 1; k <= o.pages.value_or(defaults.pages); ++k)
        paths.push_back(folder / pageFileName(o.format, title, k, ending));
    return paths;
}

// Checks the needed columns up front, so that a wrong database is reported once and not as a
// refusal for each quote. On failure `error` holds the message and the database is not returned.
std::optional<content::DatabaseFile> openTarget(const std::filesystem::path& path,
                                                const std::vector<std::string>& columns, std::string& error) {
    auto db = content::DatabaseFile::open(path, error);
    if (!db) return std::nullopt;
    const auto missing = content::missingColumns(db->columns("tabla"), columns);
    if (!missing.empty()) {
        error = fmt::format("{}: table tabla lacks {}", path.string(), missing);
        return std::nullopt;
    }
    return db;
}

void scrapePage(content::DatabaseFile& db, const ScrapeOptions& o, int column, std::string_view page,
                const platform::Console& say, ScrapeReport& report) {
    // `found` counts skipped quotes too, so it equals the sum of skipped, inserted, tagged and
    // refused.
    for (const auto& q : readPageQuotes(o.format, page, o.variant)) {
        ++report.found;
        say(fmt::format("quote: {}", q.quote));
        say(fmt::format("author: {}", q.author));
        if (!q.stored()) {
            ++report.skipped;
            say(fmt::format("  skipped: {}", q.skipped));
            continue;
        }
        // Only format E writes the author column, which is why runScrape requires that column for
        // E alone. Format C passes false for tagExisting, so a phrase already there counts as
        // refused.
        const QuoteWrite write{q.phrase, q.author, o.format == Format::E, o.format != Format::C};
        switch (writeQuote(db, column, write)) {
            case WriteOutcome::Inserted:
                ++report.inserted;
                break;
            case WriteOutcome::Tagged:
                ++report.tagged;
                say(fmt::format("  already there: tagged {}", content::flagColumn(column)));
                break;
            case WriteOutcome::Refused:
                ++report.refused;
                say(fmt::format("  refused: {}", db.lastError()));
                break;
        }
    }
}

// Uses its own database under the resource folder, so the data folder and the app's working copy
// play no part.
ScrapeReport runRenumber(const ScrapeOptions& o, const platform::Console& say) {
    std::string error;
    auto db = openTarget(o.resources / std::string(renumberDatabase), {"id2", "phrase"}, error);
    if (!db) return failed(error);
    // One transaction covers all the updates: they are saved together or not at all.
    if (!db->begin()) return failed(db->lastError());
    const int read = renumber(*db, renumberRows, say);
    if (!db->commit()) {
        db->rollback();
        return failed(fmt::format("{}: cannot save: {}", db->path().string(), db->lastError()));
    }
    say(fmt::format("renumbered {} row(s) of {}", read, db->path().string()));
    // The default report has exit code 0; its counts stay 0 because the number of rows is only
    // printed.
    return {};
}

}  // namespace

ScrapeReport runScrape(const ScrapeOptions& o, const platform::Console& console) {
    // Wraps the console so that the helpers can call `say` without testing for an empty one. It
    // refers to `console`, so it must not outlive this call.
    const platform::Console say = [&](std::string_view line) {
        if (console) console(line);
    };
    // Taken before the checks below, so column, variant and format have no effect on a
    // renumbering.
    if (o.renumber) return runRenumber(o, say);

    const int column = o.column.value_or(defaultsFor(o.format).column);
    // The number becomes part of a column name in the SQL, so it is checked before flagColumn is
    // used.
    if (column < firstColumn || column > lastColumn)
        return failed(fmt::format("column {} is not a category column (1 to 45)", column));
    // Applies to all formats, although only E reads the variant.
    if (o.variant != 1 && o.variant != 2) return failed(fmt::format("variant {} is not 1 or 2", o.variant));

    std::filesystem::path target;
    // Format E needs no app folders, so a data folder that cannot be resolved does not stop it.
    if (o.format == Format::E) {
        target = o.resources / "phrases.db";
    } else {
        std::string error;
        const auto folders = content::appFolders(o.resources, o.dataDir, error);
        if (!folders) return failed(error);
        target = folders->workingCopy;
    }
    std::vector<std::string> columns{"phrase", content::flagColumn(column)};
    if (o.format == Format::E) columns.push_back("author");
    std::string error;
    auto db = openTarget(target, columns, error);
    if (!db) return failed(error);
    // The follow-up tag relies on the database refusing a phrase it holds already.
    if (!db->isUnique("tabla", "phrase"))
        say(fmt::format("warning: {} lets a phrase appear twice; a phrase already there is added again, not tagged",
                        target.string()));
    // The pages share one transaction, so nothing is kept unless the commit at the end succeeds.
    if (!db->begin()) return failed(db->lastError());

    ScrapeReport report;
    for (const auto& path : pagePaths(o)) {
        const auto page = readPage(path);
        // A missing page does not change the exit code; with 4 pages and one absent, the other 3
        // are still stored.
        if (!page) {
            ++report.pagesMissing;
            say(fmt::format("page not found: {}", path.string()));
            continue;
        }
        ++report.pagesRead;
        say(fmt::format("page: {}", path.string()));
        if (o.format == Format::C && page->find(markers::C1) == std::string::npos)
            say(fmt::format("no quote on page {}", path.string()));
        scrapePage(*db, o, column, *page, say, report);
    }
    if (o.format == Format::B) say(fmt::format("{} quote(s) found", report.found));
    // The rollback closes the transaction that the failed commit may have left open.
    if (!db->commit()) {
        db->rollback();
        return failed(fmt::format("{}: cannot save: {}", target.string(), db->lastError()));
    }
    say(fmt::format("{}: {} new, {} tagged, {} refused, {} skipped", target.string(), report.inserted, report.tagged,
                    report.refused, report.skipped));
    return report;
}

}  // namespace tools::scrape
