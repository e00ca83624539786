// The three programs as a person or a script runs them: usage errors exit 2 with a short
// message, --help says where the files are, the defaults never write this source tree's own
// databases, a wrong data folder is left alone and Ctrl-C rolls the run back.

#include "tests/support/temp_dir.h"
#include "tests/tools_content_db/tabla_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// These macros hold the paths of the built programs and must be defined when this file is
// compiled.
const std::string scrapeTool = VELMORA_SCRAPE_BIN;
const std::string rebuildTool = VELMORA_REBUILD_BIN;
const std::string tagTool = VELMORA_TAG_BIN;

// What one run left behind. exitCode stays -1 only when the run could not be set up, a value that
// no test here accepts.
struct Ran {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs `program` with `args`. `onErrorLine` sees each line of standard error as it comes, with
// the program's process id, so that a test can act at a moment the program itself announces.
Ran runTool(const std::string& program, const std::vector<std::string>& args,
            const std::function<void(const std::string&, pid_t)>& onErrorLine = {}) {
    testsupport::TempDir dir{"velmora-tool-run"};
    const auto outFile = dir.path() / "out.txt";
    int errPipe[2];
    // Without a pipe there is nothing to read messages from, so the default Ran with exitCode -1
    // goes back before anything is started.
    if (::pipe(errPipe) != 0) return {};
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    // execv wants an array of writable char pointers that ends in a null pointer. The pointers
    // lead into the strings of `all`, so `all` must not grow or change after this loop.
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        // In the child, standard output goes to a file and only standard error to the pipe. The
        // parent can then read a single stream to its end without the child ever blocking on a
        // second, full pipe. execv returns only when it fails, and 127 is what a shell reports for
        // that as well.
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(errPipe[1], 2);
        ::close(errPipe[0]);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(errPipe[1]);
    Ran ran;
    std::string pending;
    char buffer[4096];
    // The loop ends when read returns 0, which happens only once every write end of the pipe is
    // closed. That is why the parent closes its own copy first; otherwise it would wait here for
    // ever.
    for (ssize_t n; (n = ::read(errPipe[0], buffer, sizeof buffer)) > 0;) {
        ran.err.append(buffer, static_cast<std::size_t>(n));
        pending.append(buffer, static_cast<std::size_t>(n));
        // A read can stop in the middle of a line, so `pending` keeps the unfinished rest: after
        // "ab\ncd" the callback gets "ab" and "cd" waits for more. A last line without a newline
        // reaches ran.err but not the callback.
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            if (onErrorLine) onErrorLine(pending.substr(0, end), pid);
            pending.erase(0, end + 1);
        }
    }
    ::close(errPipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Death by a signal is given as 128 plus its number, as shells do: SIGINT is 2, so it gives
    // 130.
    ran.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // The file is read only after waitpid, when the child has written all of it.
    std::ifstream in(outFile);
    ran.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return ran;
}

// Gives each test a data folder that has support/ but no phrases.db, and one saved page with two
// quotes. A test that needs the working copy makes it with createTabla. resources() is only a path
// here: nothing creates it.
class CommandLine : public ::testing::Test {
protected:
    CommandLine() {
        std::filesystem::create_directories(pages());
        std::filesystem::create_directories(workingCopy().parent_path());
        // This is the name format A looks for as page 1 of the title "Coragem", so it must stay in
        // step with the title in scrapeA().
        std::ofstream(pages() / "Coragem - Velmora Pensamentos.html")
            << R"(<p class="frase">Um.</p><p class="frase">Dois.</p>)";
    }
    std::filesystem::path resources() const { return m_dir.path() / "resources"; }
    std::filesystem::path pages() const { return m_dir.path() / "pages"; }
    std::filesystem::path dataDir() const { return m_dir.path() / "data"; }
    std::filesystem::path workingCopy() const { return dataDir() / "support" / "phrases.db"; }
    std::vector<std::string> scrapeA() const {
        return {"--format", "A", "--title", "Coragem", "--data-dir", dataDir().string(), "--pages-dir",
                pages().string()};
    }

private:
    testsupport::TempDir m_dir{"velmora-command-line"};
};

TEST_F(CommandLine, UsageErrorsExitTwoWithAShortMessage) {
    const auto r = resources().string();
    struct Case {
        std::string program;
        std::vector<std::string> args;
        std::string message;
    };
    // `r` names a folder that does not exist, which lets the check after the loop see whether a
    // refused run created it.
    const Case cases[] = {
        {scrapeTool, {"--bogus"}, "--bogus"},
        {scrapeTool, {"--format", "F"}, "--format"},
        {scrapeTool, {"--pages", "-1"}, "must be a whole number from 1 to 10000, not -1"},
        {scrapeTool, {"--pages", "2x"}, "from 1 to 10000"},
        {scrapeTool, {"--column", "46"}, "from 1 to 45"},
        {scrapeTool, {"--format", "C", "--ending", ".htm"}, "--ending does not apply to format C"},
        {scrapeTool, {"--format", "A", "--file", "x.html"}, "--file does not apply to format A"},
        {scrapeTool, {"--format", "A", "--variant", "1"}, "--variant does not apply to format A"},
        {scrapeTool, {"--format", "E", "--resources", r, "--title", "x"}, "--title does not apply to format E"},
        {scrapeTool, {"--format", "E", "--resources", r, "--data-dir", r}, "--data-dir does not apply"},
        {scrapeTool, {"--renumber", "--resources", r, "--column", "3"}, "--column does not apply to --renumber"},
        {scrapeTool, {"--format", "E"}, "give --resources DIR"},
        {scrapeTool, {"--renumber"}, "give --resources DIR"},
        {tagTool, {}, "give --resources DIR"},
        {tagTool, {"--bogus"}, "--bogus"},
        {rebuildTool, {"--documents"}, "--documents"},
    };
    for (const auto& c : cases) {
        const auto ran = runTool(c.program, c.args);
        EXPECT_EQ(ran.exitCode, 2) << c.message << "\n" << ran.err;
        EXPECT_NE(ran.err.find(c.message), std::string::npos) << ran.err;
        // The limit catches a program that prints its whole help text on a wrong option.
        EXPECT_LT(ran.err.size(), 400u) << "a usage message is a line or two: " << ran.err;
        EXPECT_TRUE(ran.out.empty()) << ran.out;
    }
    EXPECT_FALSE(std::filesystem::exists(resources())) << "a refused command line touches nothing";
}

TEST_F(CommandLine, HelpSaysWhereTheFilesAreAndWhatTheyAreCalled) {
    struct Case {
        std::string program;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {scrapeTool,
         {"<data-dir>/support/phrases.db", "\"Superação - Velmora Pensamentos.html\"",
          "ending \" - Velmora Citações.html\"", "\"Frases de Auto-Confiança (p.1).html\"",
          "\"Frases de categoriapágina - Velmora Frases.html\"", "\"Velmora Aforismi.html\"", "--dry-run",
          "--quiet", "2 a usage error"}},
        {rebuildTool, {"<data-dir>/support/phrases.db", "<data-dir>/documents", "--dry-run", "--quiet"}},
        {tagTool, {"<resources>/assets/database/phrases.db", "--dry-run", "--quiet"}},
    };
    for (const auto& c : cases) {
        const auto ran = runTool(c.program, {"--help"});
        EXPECT_EQ(ran.exitCode, 0) << c.program;
        for (const auto& text : c.texts) EXPECT_NE(ran.out.find(text), std::string::npos) << c.program << ": " << text;
    }
}

// The command line itself is well formed, so the exit code is 1 and not the 2 of a usage error.
TEST_F(CommandLine, AWrongDataFolderIsLeftExactlyAsItWas) {
    // As /var: a world-writable tmp/ with its sticky bit, and no install of the app.
    const auto var = dataDir().parent_path() / "var";
    std::filesystem::create_directories(var / "tmp");
    const auto sticky = std::filesystem::perms::all | std::filesystem::perms::sticky_bit;
    // The mode is set in a step of its own because create_directories is subject to the umask and
    // would not give these bits.
    std::filesystem::permissions(var / "tmp", sticky);
    for (const auto& tool : {scrapeTool, rebuildTool}) {
        const auto ran = runTool(tool, {"--data-dir", var.string()});
        EXPECT_EQ(ran.exitCode, 1) << tool;
        EXPECT_NE(ran.err.find("no working copy"), std::string::npos) << ran.err;
        // The whole listing is compared, so a support/ or documents/ folder added on the way to
        // the error would show.
        std::vector<std::string> entries;
        for (const auto& entry : std::filesystem::directory_iterator(var)) entries.push_back(entry.path().filename());
        EXPECT_EQ(entries, std::vector<std::string>{"tmp"}) << tool;
        EXPECT_EQ(std::filesystem::status(var / "tmp").permissions(), sticky) << tool;
    }
}

TEST_F(CommandLine, QuietLeavesTheSummaryOnStandardOutputAndWarningsOnStandardError) {
    toolstest::createTabla(workingCopy());
    auto args = scrapeA();
    // Only page 1 exists. Asking for two pages makes the second one missing, which gives a warning
    // on standard error but still exit code 0.
    args.insert(args.end(), {"--pages", "2", "--quiet"});
    const auto ran = runTool(scrapeTool, args);
    EXPECT_EQ(ran.exitCode, 0) << ran.err;
    // Comparing the whole output, not a part of it, shows that --quiet leaves nothing but this
    // line. The 2 new rows are the two quotes of the fixture page.
    EXPECT_EQ(ran.out, workingCopy().string() + ": 2 new, 0 tagged, 0 refused, 0 skipped, 0 failed, 0 repaired\n");
    EXPECT_NE(ran.err.find("velmora-scrape: page not found: "), std::string::npos) << ran.err;
    EXPECT_EQ(toolstest::readTabla(workingCopy()).size(), 2u);
}

TEST_F(CommandLine, CtrlCWhileWaitingForALockRollsBackAndSaysSo) {
    toolstest::createTabla(workingCopy());
    const auto before = toolstest::dumpAll(workingCopy());
    toolstest::WriteLock other(workingCopy());
    bool sent = false;
    // The signal is sent when the program says it is waiting, so no sleep has to guess the moment.
    // `sent` keeps it to one signal should the line come again.
    const auto ran = runTool(scrapeTool, scrapeA(), [&](const std::string& line, pid_t pid) {
        if (!sent && line.find("is locked by another program") != std::string::npos) {
            ::kill(pid, SIGINT);
            sent = true;
        }
    });
    // The lock is held until the run is over, so the run cannot get past it and finish normally.
    other.release();
    EXPECT_TRUE(sent) << ran.err;
    EXPECT_EQ(ran.exitCode, 130) << ran.err;
    // Exit code 130 alone would also come from a program simply killed by SIGINT; the message
    // shows that it handled the signal itself.
    EXPECT_NE(ran.err.find("interrupted"), std::string::npos) << ran.err;
    EXPECT_EQ(toolstest::dumpAll(workingCopy()), before);
}

}  // namespace
