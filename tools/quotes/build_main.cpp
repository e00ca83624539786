// phrasedb_build: compiles the quote source files into the master copy of the quote database,
// refusing to write anything while any rule is broken.

#include "services/catalogue.h"
#include "tools/quotes/quote_source.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace tools::quotes;

// Collects problems from the files and from the collection as a whole before deciding, so one run
// reports them together. It returns 1 for an unreadable folder, a broken rule or a failed write.
int main(int argc, char** argv) {
    CLI::App cli{"Builds assets/database/phrases.db from the TSV files of a source folder"};
    std::string sourceDir = "assets/database/source";
    std::string out = "assets/database/phrases.db";
    bool checkOnly = false;
    cli.add_option("--source", sourceDir, "folder of *.tsv files, read in name order");
    cli.add_option("--out", out, "database to write");
    cli.add_flag("--check", checkOnly, "check the sources only, write nothing");
    CLI11_PARSE(cli, argc, argv);

    std::vector<fs::path> files;
    std::error_code ec;
    // When the folder cannot be opened, the iterator equals the end and the loop is skipped; ec
    // then tells that case from an empty folder.
    for (const auto& entry : fs::directory_iterator(sourceDir, ec))
        if (entry.path().extension() == ".tsv") files.push_back(entry.path());
    if (ec) {
        fmt::print(stderr, "phrasedb_build: cannot read {}: {}\n", sourceDir, ec.message());
        return 1;
    }
    // Directory order is unspecified, and the order of the files decides the ids the quotes get,
    // so sorting keeps them the same from build to build.
    std::sort(files.begin(), files.end());

    std::vector<SourceQuote> quotes;
    std::vector<SourceError> errors;
    for (const auto& file : files) {
        // Binary mode keeps carriage returns on every platform, so that parseSource can report
        // them.
        std::ifstream in(file, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        auto parsed = parseSource(buffer.str(), file.filename().string());
        quotes.insert(quotes.end(), std::make_move_iterator(parsed.quotes.begin()),
                      std::make_move_iterator(parsed.quotes.end()));
        errors.insert(errors.end(), parsed.errors.begin(), parsed.errors.end());
    }
    Expected expected;
    expected.quotes = services::cantQuotes;
    // Entry 0 of the table is skipped: entry 1 lands in perColumn[0], the place for c1.
    std::copy(services::countQuoteTable.begin() + 1, services::countQuoteTable.end(), expected.perColumn.begin());
    // Quotes rejected by the parser are absent here, so one bad line can also bring count
    // messages.
    auto collectionErrors = checkCollection(quotes, expected);
    errors.insert(errors.end(), collectionErrors.begin(), collectionErrors.end());

    for (const auto& e : errors) {
        if (e.line > 0) fmt::print(stderr, "{}:{}: {}\n", e.file, e.line, e.message);
        else fmt::print(stderr, "{}{}\n", e.file.empty() ? "" : e.file + ": ", e.message);
    }
    if (!errors.empty()) {
        fmt::print(stderr, "phrasedb_build: {} problem(s); {} left as it was\n", errors.size(), out);
        return 1;
    }
    fmt::print("phrasedb_build: {} quotes from {} file(s) pass every check\n", quotes.size(), files.size());
    if (checkOnly) return 0;
    if (const auto failure = writeDatabase(quotes, out); !failure.empty()) {
        fmt::print(stderr, "phrasedb_build: cannot write {}: {}\n", out, failure);
        return 1;
    }
    fmt::print("phrasedb_build: wrote {}\n", out);
    return 0;
}
