/*
 * Runs a scrape, or the renumbering of id2, as a single transaction on one database. runScrape
 * checks the settings, opens the target and takes the write lock before it reads the first page;
 * PageScrape then stores the quotes of each page and adds to one shared ScrapeReport. Two fields
 * of that report, interrupted and undone, stop the loops early. finish reads them afterwards to
 * choose between commit and rollback and to set the exit code, for both kinds of run.
 */
#include "tools/scrape/scrape_run.h"

#include "tools/content_db/interrupt.h"
#include "tools/content_db/working_copy.h"
#include "tools/scrape/quote_writer.h"
#include "tools/scrape/renumber.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <system_error>

namespace tools::scrape {

namespace {

// A column outside these bounds is refused before any database is opened. The --column option
// repeats the same limits.
constexpr int firstColumn = 1;
constexpr int lastColumn = 45;

// All counts in this report are zero, so a caller that wants to keep one has to copy it over, as
// runScrape does with pagesMissing.
ScrapeReport failed(std::string message) {
    ScrapeReport report;
    report.exitCode = 1;
    report.error = std::move(message);
    return report;
}

// The page's text; absent, with the reason in `error`, when it cannot be read.
std::optional<std::string> readPage(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    // The overload with an error_code keeps a file-system error from throwing out of an open
    // transaction.
    if (!std::filesystem::exists(path, ec)) {
        error = "page not found: " + path.string();
        return std::nullopt;
    }
    // Binary mode keeps the bytes as saved, so offsets and sizes in the progress lines are those
    // of the file.
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    if (in) buffer << in.rdbuf();
    // POSIX systems let a directory be opened as a stream, so `in` alone would not reveal one. An
    // empty file sets failbit only on `buffer`, which is not tested: it comes back as an empty
    // text and counts as a page read.
    if (!in || std::filesystem::is_directory(path, ec)) {
        error = "cannot read page " + path.string();
        return std::nullopt;
    }
    return buffer.str();
}

// Also used for the message that no page was found, so that it names the folder really searched.
std::filesystem::path pagesFolderOf(const ScrapeOptions& o) {
    return o.pagesDir.value_or(pagesFolder(o.format, o.resources));
}

// The page files of the run, in order.
std::vector<std::filesystem::path> pagePaths(const ScrapeOptions& o) {
    const auto folder = pagesFolderOf(o);
    std::vector<std::filesystem::path> paths;
    if (o.format == Format::E) {
        // Joining an absolute path to a folder yields the absolute path, so a --file given that
        // way is read from where it lies, whatever the folder.
        for (const auto& file : o.files.empty() ? std::vector<std::string>{std::string(defaultPageE)} : o.files)
            paths.push_back(folder / file);
        return paths;
    }
    const auto defaults = defaultsFor(o.format);
    const auto title = o.title.value_or(defaults.title);
    const auto ending = o.ending.value_or(defaults.ending);
    // The names are only built here, not looked up; a page absent from the disk is noticed when
    // runScrape reads it.
    for (int k = 1; k <= o.pages.value_or(defaults.pages); ++k)
        paths.push_back(folder / pageFileName(o.format, title, k, ending));
    return paths;
}

// Checks the columns before the transaction begins, so a database of another shape is refused
// once, with the missing names, instead of failing at each write.
std::optional<content::DatabaseFile> openTarget(const std::filesystem::path& path,
                                                const std::vector<std::string>& columns,
                                                const content::OpenOptions& options, std::string& error) {
    auto db = content::DatabaseFile::open(path, error, options);
    if (!db) return std::nullopt;
    const auto missing = content::missingColumns(db->columns("tabla"), columns);
    if (!missing.empty()) {
        error = fmt::format("{}: table tabla lacks {}", path.string(), missing);
        return std::nullopt;
    }
    return db;
}

// A run that cannot take the write lock stops before its first change; Ctrl-C during the wait
// for it is an interruption, not a failure.
ScrapeReport cannotBegin(const content::DatabaseFile& db) {
    if (content::interrupted()) {
        ScrapeReport report;
        report.interrupted = true;
        report.exitCode = content::interruptedExitCode;
        report.error = fmt::format("interrupted: {} is as it was", db.path().string());
        return report;
    }
    return failed(fmt::format("cannot start writing {}: {}", db.path().string(), db.lastError()));
}

std::string megabytes(std::size_t bytes) { return fmt::format("{:.1f} MB", static_cast<double>(bytes) / (1 << 20)); }

// One object serves all pages of a run. It holds references only, so the database, options, output
// and report must outlive it, and the report's counts add up across pages.
class PageScrape {
public:
    PageScrape(content::DatabaseFile& db, const ScrapeOptions& o, int column, const content::ToolOutput& output,
               ScrapeReport& report)
        : m_db(db), m_o(o), m_column(column), m_output(output), m_report(report) {}

    // The callback returns false once the run is interrupted or the transaction is gone, and true
    // to go on. The interruption is tested before the quote is stored, so a quote is never left
    // half handled.
    void run(const std::filesystem::path& path, std::string_view page) {
        std::size_t nextProgress = m_o.progressBytes;
        // The report counts the whole run; the difference to this value is what the present page
        // has given so far.
        const int foundBefore = m_report.found;
        readPageQuotes(m_o.format, m_o.variant, page, [&](PageQuote&& q) {
            if (content::interrupted()) {
                m_report.interrupted = true;
                return false;
            }
            // A page no larger than one step gets no progress line. The test for 0 switches the
            // lines off and also keeps the loop below from adding 0 for ever. With steps of 4 MB
            // and quotes at 3 MB and 9 MB of a 10 MB page, the second prints one line and moves
            // the next mark from 4 past 8 to 12.
            if (m_o.progressBytes != 0 && page.size() > m_o.progressBytes && q.offset >= nextProgress) {
                m_output.progress(fmt::format("{}: {} of {} read, {} quote(s)", path.filename().string(),
                                              megabytes(q.offset), megabytes(page.size()),
                                              m_report.found - foundBefore));
                while (nextProgress <= q.offset) nextProgress += m_o.progressBytes;
            }
            store(q);
            return m_report.undone.empty();
        });
    }

private:
    // Each quote adds one to found and one to a single other count: skipped, inserted, tagged,
    // refused or failed. The repaired count overlaps these, since a quote with notes is counted
    // there whatever becomes of it.
    void store(const PageQuote& q) {
        ++m_report.found;
        m_output.step(fmt::format("quote: {}", q.quote));
        m_output.step(fmt::format("author: {}", q.author));
        for (const auto& note : q.notes) m_output.warn(fmt::format("quote \"{}\": {}", q.quote, note));
        if (!q.notes.empty()) ++m_report.repaired;
        if (!q.stored()) {
            ++m_report.skipped;
            m_output.step(fmt::format("  skipped: {}", q.skipped));
            return;
        }
        // The first flag is true for E, the format whose target must have an author column. The
        // second is false for C, which leaves a phrase already stored as it is.
        const QuoteWrite write{q.phrase, q.author, m_o.format == Format::E, m_o.format != Format::C};
        const auto result = writeQuote(m_db, m_column, write);
        switch (result.outcome) {
            case WriteOutcome::Inserted:
                ++m_report.inserted;
                break;
            case WriteOutcome::Tagged:
                ++m_report.tagged;
                m_output.step(fmt::format("  already there: tagged {}", content::flagColumn(m_column)));
                break;
            case WriteOutcome::AlreadyThere:
                ++m_report.refused;
                m_output.step("  already there: left as it is");
                break;
            case WriteOutcome::Failed:
                ++m_report.failed;
                m_output.warn(fmt::format("cannot store \"{}\": {}", q.phrase, result.error));
                // SQLite can roll back the whole transaction on some errors, such as a full disk.
                // Later writes would then be committed one by one, outside the run's transaction,
                // so the reason is kept in undone and the run stops. After an ordinary refusal the
                // transaction is still open and the next quote is tried.
                if (!m_db.inTransaction()) m_report.undone = result.error;
                break;
        }
    }

    content::DatabaseFile& m_db;
    const ScrapeOptions& m_o;
    int m_column;
    const content::ToolOutput& m_output;
    ScrapeReport& m_report;
};

// Ends the run's transaction as the run ended: rolled back when it was interrupted or is a dry
// run, committed otherwise. The summary is said only once the outcome is known; the report's
// exit code and error tell the rest. `failures` names what the failed count counts.
void finish(content::DatabaseFile& db, const ScrapeOptions& o, const content::ToolOutput& output,
            const std::vector<std::string>& summary, std::string_view failures, ScrapeReport& report) {
    const auto target = db.path().string();
    // Tested before the interruption, so a run with both marks set reports the failure and exits
    // with 1.
    if (!report.undone.empty()) {
        db.rollback();
        report.exitCode = 1;
        report.error = content::undoneMessage(db, report.undone);
        return;
    }
    if (report.interrupted) {
        db.rollback();
        report.exitCode = content::interruptedExitCode;
        report.error = fmt::format("interrupted: rolled back, {} is as it was", target);
        return;
    }
    if (o.dryRun) {
        db.rollback();
    } else if (!db.commit()) {
        // The message is copied before the rollback, which is itself a database call and may
        // replace the last error.
        const auto error = db.lastError();
        db.rollback();
        report.exitCode = 1;
        report.error = fmt::format("{}: cannot save: {}", target, error);
        return;
    }
    for (const auto& line : summary) output.summary(line);
    if (o.dryRun) output.summary(fmt::format("dry run: rolled back, {} is as it was", target));
    // Single failures do not cancel the run: the other changes are committed already, or rolled
    // back in a dry run, and only the exit code and error tell of them.
    if (report.failed != 0) {
        report.exitCode = 1;
        report.error = fmt::format("{} {} in {}", report.failed, failures, target);
    }
}

// Copies the outcome of renumber into a ScrapeReport, so that finish ends this run by the same
// rules as a scrape, dry run included. The checks on column and variant are not needed here, as
// neither is used.
ScrapeReport runRenumber(const ScrapeOptions& o, const content::ToolOutput& output) {
    std::string error;
    auto db = openTarget(o.resources / std::string(renumberDatabase), {"id2", "phrase"},
                         content::openOptionsFor(output, o.busyTimeout), error);
    if (!db) return failed(error);
    if (!db->begin()) return cannotBegin(*db);
    const auto count = renumber(*db, renumberRows, output);
    ScrapeReport report;
    report.interrupted = count.interrupted;
    report.failed = count.failed;
    report.undone = count.undone;
    finish(*db, o, output,
           {fmt::format("renumbered {} row(s) of {}, {} failed", count.read, db->path().string(), count.failed)},
           "row(s) could not be renumbered", report);
    return report;
}

}  // namespace

ScrapeReport runScrape(const ScrapeOptions& o, const content::ToolOutput& output) {
    if (o.renumber) return runRenumber(o, output);

    // The bounds are tested here as well as by the option parser, since this function takes its
    // options from any caller and the number goes on to form a column name.
    const int column = o.column.value_or(defaultsFor(o.format).column);
    if (column < firstColumn || column > lastColumn)
        return failed(fmt::format("column {} is not a category column (1 to 45)", column));
    if (o.variant != 1 && o.variant != 2) return failed(fmt::format("variant {} is not 1 or 2", o.variant));

    std::filesystem::path target;
    if (o.format == Format::E) {
        target = o.resources / "phrases.db";
    } else {
        std::string error;
        const auto folders = content::appFolders(o.dataDir, error);
        if (!folders) return failed(error);
        target = folders->workingCopy;
    }
    std::vector<std::string> columns{"phrase", content::flagColumn(column)};
    if (o.format == Format::E) columns.push_back("author");
    std::string error;
    auto db = openTarget(target, columns, content::openOptionsFor(output, o.busyTimeout), error);
    if (!db) return failed(error);
    // The follow-up tag relies on the database refusing a phrase it holds already.
    if (!db->isUnique("tabla", "phrase"))
        output.warn(fmt::format("warning: {} lets a phrase appear twice; a phrase already there is added again, "
                                "not tagged",
                                target.string()));
    // The write lock is taken before the first page is read and held to the end, so a locked
    // database is noticed before any work is done.
    if (!db->begin()) return cannotBegin(*db);

    ScrapeReport report;
    const auto paths = pagePaths(o);
    PageScrape scrape(*db, o, column, output, report);
    for (const auto& path : paths) {
        // The test inside PageScrape runs only when a quote turns up; this one also catches Ctrl-C
        // during a series of missing pages or pages without quotes.
        if (content::interrupted()) {
            report.interrupted = true;
            break;
        }
        std::string why;
        const auto page = readPage(path, why);
        if (!page) {
            // A missing page costs a warning, not the run: with --pages 3 and only page 2 saved,
            // one page is scraped, two are reported and the exit code can still be 0.
            ++report.pagesMissing;
            output.warn(why);
            continue;
        }
        ++report.pagesRead;
        output.step(fmt::format("page: {}", path.string()));
        // Only warns; the page has been counted as read and is scraped all the same.
        if (o.format == Format::C && page->find(markers::C1) == std::string::npos)
            output.warn(fmt::format("no quote on page {}", path.string()));
        scrape.run(path, *page);
        if (report.interrupted || !report.undone.empty()) break;
    }
    // Pages that were read but held no quote do not end up here: such a run finishes normally with
    // counts of zero.
    if (!report.interrupted && report.undone.empty() && report.pagesRead == 0) {
        db->rollback();
        ScrapeReport none = failed(fmt::format("none of the {} page(s) was found in {}", paths.size(),
                                               pagesFolderOf(o).string()));
        none.pagesMissing = report.pagesMissing;
        return none;
    }
    std::vector<std::string> summary;
    if (o.format == Format::B) summary.push_back(fmt::format("{} quote(s) found", report.found));
    summary.push_back(fmt::format("{}: {} new, {} tagged, {} refused, {} skipped, {} failed, {} repaired",
                                  target.string(), report.inserted, report.tagged, report.refused, report.skipped,
                                  report.failed, report.repaired));
    finish(*db, o, output, summary, "quote(s) could not be stored", report);
    return report;
}

}  // namespace tools::scrape
