// What a person controls of a run and sees of it: where its lines go, --quiet, --dry-run,
// Ctrl-C, progress on a long page, and options that do not apply to the format.

#include "tests/tools_scrape/scrape_fixture.h"
#include "tools/content_db/interrupt.h"

#include <csignal>
#include <fstream>

namespace {

using tools::scrape::Format;

// Checks what a run prints, on which stream, and how --quiet, --dry-run and an interrupt change
// what is printed or saved. The tests read the lines that the fixture collects in printed, which
// holds standard output and standard error apart; it is emptied by hand before a run whose lines
// must stand alone. Most runs go through scrape, while the Ctrl-C test calls runScrape itself so
// that it can act on a line as it is printed. The last test needs no database and asks
// inapplicableOption directly.
class ScrapeRun : public toolstest::ScrapeFixture {};

TEST_F(ScrapeRun, PerQuoteLinesGoToStandardOutputAndMissingPagesAndWarningsToStandardError) {
    // Made without the unique rule on phrase, so that the run has a warning to print; format B's
    // missing page supplies the other line.
    toolstest::createTabla(workingCopy(), false);
    ASSERT_EQ(scrape(options(Format::B)).exitCode, 0);
    EXPECT_TRUE(toolstest::anyHolds(printed.out, "quote: Pedir desculpas é um ato de coragem."));
    EXPECT_TRUE(toolstest::anyHolds(printed.err, "page not found: "));
    EXPECT_FALSE(toolstest::anyHolds(printed.out, "page not found"));
    EXPECT_TRUE(toolstest::anyHolds(printed.err, "lets a phrase appear twice"));
    EXPECT_FALSE(toolstest::anyHolds(printed.out, "lets a phrase appear twice"));
}

TEST_F(ScrapeRun, QuietKeepsOnlyTheSummaryAndTheWarnings) {
    toolstest::createTabla(workingCopy());
    ASSERT_EQ(scrape(options(Format::B), true).exitCode, 0);
    // The whole list is compared, so any further line on standard output fails the test. The table
    // starts empty, hence 5 new and 0 tagged.
    EXPECT_EQ(printed.out, (std::vector<std::string>{"5 quote(s) found",
                                                     workingCopy().string() + ": 5 new, 0 tagged, 0 refused, "
                                                                              "0 skipped, 0 failed, 0 repaired"}));
    EXPECT_TRUE(toolstest::anyHolds(printed.err, "page not found: "));
}

TEST_F(ScrapeRun, DryRunGivesTheSameReportAndWritesNothing) {
    struct Case {
        Format format;
        bool renumber;
    };
    for (const auto c : {Case{Format::A, false}, Case{Format::E, false}, Case{Format::A, true}}) {
        // Renumbering works on phrases1.db, format E on phrases.db and format A on the working
        // copy.
        const auto target = c.renumber             ? resources() / "assets/database/phrases1.db"
                            : c.format == Format::E ? resources() / "phrases.db"
                                                    : workingCopy();
        // Clears what an earlier case or the fixture may have left; remove does not mind a file
        // that is not there.
        std::filesystem::remove(target);
        toolstest::createTabla(target);
        toolstest::run(target, "INSERT INTO tabla (id, phrase) VALUES (1, 'Cada dia é uma nova chance.')");
        const auto before = toolstest::dumpAll(target);
        auto o = options(c.format);
        o.renumber = c.renumber;
        o.dryRun = true;
        printed = {};
        const auto dry = scrape(o);
        // Copied now because printed is emptied before the real run.
        const auto dryLines = printed.out;
        ASSERT_EQ(dry.exitCode, 0) << dry.error;
        EXPECT_EQ(toolstest::dumpAll(target), before);
        // Stops the test here if nothing was printed, since back() on an empty list is undefined.
        ASSERT_FALSE(dryLines.empty());
        EXPECT_EQ(dryLines.back(), "dry run: rolled back, " + target.string() + " is as it was");

        o.dryRun = false;
        printed = {};
        // The dry run left the database as it was, so this run starts from the same state and the
        // two reports can be compared.
        const auto real = scrape(o);
        ASSERT_EQ(real.exitCode, 0) << real.error;
        // Without this check, two runs that both did nothing would pass as equal.
        EXPECT_NE(toolstest::dumpAll(target), before);
        // The dry run prints one line more, the closing "rolled back" line, which is left out of
        // the comparison.
        EXPECT_EQ(std::vector<std::string>(dryLines.begin(), dryLines.end() - 1), printed.out)
            << "the same report, line for line";
        EXPECT_EQ(real.inserted, dry.inserted);
    }
}

TEST_F(ScrapeRun, CtrlCRollsTheWholeRunBackAndSaysSo) {
    toolstest::createTabla(workingCopy());
    const auto before = toolstest::dumpAll(workingCopy());
    // Has to be in place before the signal is raised: the default action of SIGINT would end the
    // test program.
    const tools::content::InterruptGuard interrupts;
    int quotes = 0;
    tools::content::ToolOutput output = printed.output();
    output.out = [&](std::string_view line) {
        printed.out.emplace_back(line);
        // The counter moves on quote lines alone and the signal is sent when it reaches 2, so it
        // is raised once. raise returns after the handler has run, so the run can notice the
        // interrupt before its third quote.
        if (line.starts_with("quote: ") && ++quotes == 2) std::raise(SIGINT);
    };
    const auto report = tools::scrape::runScrape(options(Format::B), output);
    EXPECT_TRUE(report.interrupted);
    // 130 is the shell's usual code for an end by SIGINT: 128 plus signal number 2.
    EXPECT_EQ(report.exitCode, 130);
    EXPECT_NE(report.error.find("interrupted: rolled back"), std::string::npos) << report.error;
    EXPECT_EQ(report.found, 2) << "the run stops at the next quote";
    EXPECT_EQ(toolstest::dumpAll(workingCopy()), before);
    EXPECT_FALSE(toolstest::anyHolds(printed.out, "new,")) << "no summary of work that was undone";
}

TEST_F(ScrapeRun, ALongPageShowsHowFarItHasCome) {
    toolstest::createTabla(workingCopy());
    const auto folder = scratch() / "long";
    std::filesystem::create_directories(folder);
    {
        // The inner block closes the stream, so the page is fully on disk before the run.
        std::ofstream page(folder / "Longa - Velmora Pensamentos.html");
        for (int i = 0; i < 40; ++i) page << "<p class=\"frase\">Frase numero " << i << ".</p>\n";
    }
    auto o = options(Format::A);
    o.title = "Longa";
    o.pagesDir = folder;
    // The 40 lines take 37 or 38 bytes each, 1510 in all. At one report per 256 bytes that leaves
    // room for five, so asking for at least three is not tight.
    o.progressBytes = 256;
    ASSERT_EQ(scrape(o).exitCode, 0);
    std::vector<std::string> progress;
    for (const auto& line : printed.err)
        if (line.find(" MB read, ") != std::string::npos) progress.push_back(line);
    EXPECT_GE(progress.size(), 3u);
    // 1510 bytes round to 0.0 MB, for the part read and for the total.
    EXPECT_TRUE(toolstest::anyHolds(progress, "Longa - Velmora Pensamentos.html: 0.0 MB of 0.0 MB read, "));

    // The first run's progress lines would otherwise still be there and fail the check below.
    printed = {};
    ASSERT_EQ(scrape(o, true).exitCode, 0);
    EXPECT_FALSE(toolstest::anyHolds(printed.err, " MB read, ")) << "--quiet shows no progress";
}

TEST(ScrapeOptions, AnOptionIsRefusedWhereItDoesNotApply) {
    using tools::scrape::inapplicableOption;
    struct Case {
        Format format;
        bool renumber;
        std::vector<std::string> given;
        std::string refused;  // a part of the reason; empty when all apply
    };
    // Some rows put an option that applies before one that does not, so the check has to look past
    // the first. The --renumber rows name format A, which takes --pages-dir and --data-dir on its
    // own, to show that renumbering overrides the format's list.
    const Case cases[] = {
        {Format::A, false, {"--format", "--data-dir", "--title", "--pages", "--column", "--ending", "--pages-dir"}, ""},
        {Format::C, false, {"--title", "--pages", "--column"}, ""},
        {Format::C, false, {"--ending"}, "--ending does not apply to format C (only to A, B, D)"},
        {Format::D, false, {"--file"}, "--file does not apply to format D (only to E)"},
        {Format::B, false, {"--variant"}, "--variant does not apply to format B"},
        {Format::E, false, {"--file", "--variant", "--column", "--pages-dir"}, ""},
        {Format::E, false, {"--file", "--title"}, "--title does not apply to format E"},
        {Format::E, false, {"--pages"}, "--pages does not apply"},
        {Format::E, false, {"--ending"}, "--ending does not apply"},
        {Format::E, false, {"--data-dir"}, "--data-dir does not apply"},
        {Format::A, true, {}, ""},
        {Format::A, true, {"--format"}, "--format does not apply to --renumber"},
        {Format::A, true, {"--pages-dir"}, "--pages-dir does not apply to --renumber"},
        {Format::A, true, {"--data-dir"}, "--data-dir does not apply to --renumber"},
    };
    for (const auto& c : cases) {
        const auto refused = inapplicableOption(c.format, c.renumber, c.given);
        // An empty answer means that every given option applies; otherwise it is enough that the
        // reason contains the expected part.
        if (c.refused.empty()) EXPECT_EQ(refused, "") << c.given.front();
        else EXPECT_NE(refused.find(c.refused), std::string::npos) << refused;
    }
}

}  // namespace
