/*
 * Starts the program in a child process and turns the way it ended into a RunResult. The child
 * sends its output to two files in workDir before exec; the parent waits, up to a deadline when
 * killAfter is set, and reads them only once the child is reaped. The file names are fixed, so
 * runs that overlap need different work folders.
 */
#include "program_run.h"

#include "tests/support/kept_out.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace reliability {
namespace fs = std::filesystem;

fs::path programPath() {
    if (const char* bin = std::getenv("VELMORA_BIN"); bin && *bin) return bin;
    return VELMORA_PROGRAM;
}

int soakFactor() {
    const char* soak = std::getenv("VELMORA_SOAK");
    const int n = soak ? std::atoi(soak) : 1;
    // Text that is no number reads as 0, so "abc", "0" and "-3" all give 1 and the loops still
    // run.
    return n > 0 ? n : 1;
}

unsigned seed() {
    const char* s = std::getenv("VELMORA_KILL_SEED");
    return s ? static_cast<unsigned>(std::strtoul(s, nullptr, 10)) : 20261225u;
}

namespace {
std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

RunResult runProgram(const Run& run, const fs::path& workDir) {
    fs::create_directories(workDir);
    const fs::path script = workDir / "script.txt";
    // The temporary stream closes at the end of this statement, so the script is on file before
    // the fork.
    std::ofstream(script) << run.script;
    const fs::path out = workDir / "stdout.txt", err = workDir / "stderr.txt";
    const std::string program = programPath().string();

    std::vector<std::string> args{program, "--headless", "--script", script.string()};
    args.insert(args.end(), run.args.begin(), run.args.end());
    std::vector<char*> argv;
    // These pointers reach into the strings of args, which must not change before execv.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        // Opened before the change of user below, which might not be allowed to create files here.
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(o, 1);
        ::dup2(e, 2);
        if (run.keptOutByModes && !testsupport::becomeKeptOutByModes()) ::_exit(126);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    RunResult result;
    int status = 0;
    if (run.killAfter) {
        const auto deadline = std::chrono::steady_clock::now() + *run.killAfter;
        while (true) {
            const pid_t done = ::waitpid(pid, &status, WNOHANG);
            if (done == pid) break;
            if (std::chrono::steady_clock::now() >= deadline) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                // The program may end by itself between the last poll and the kill; status then
                // holds its own end, killed stays false and the code below decodes it.
                result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    } else {
        ::waitpid(pid, &status, 0);
    }
    if (!result.killed) {
        if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
        else if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    }
    result.out = slurp(out);
    result.err = slurp(err);
    return result;
}

}  // namespace reliability
