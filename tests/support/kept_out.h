#pragma once
// Mode 0000 keeps a file's owner out, but not root, whom no mode stops. Tests of what the app does
// with a file it may not open therefore run the work as a user the modes apply to: the test's own
// user, or "nobody" when the tests run as root (as they do in a container), with the folder the
// test works in handed over to it.

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

inline constexpr unsigned unprivilegedId = 65534;

inline bool runningAsRoot() { return ::geteuid() == 0; }

// As root: gives `dir`, all of it, to "nobody", and lets it through the folders above `dir` that
// lie in the temporary directory (made 0700 for the test). Nothing otherwise.
inline void handOver(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    if (!runningAsRoot()) return;
    std::error_code ec;
    const auto give = [](const fs::path& p) {
        if (::lchown(p.c_str(), unprivilegedId, unprivilegedId) != 0) std::perror(p.c_str());
    };
    give(dir);
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) give(it->path());
    const fs::path temp = fs::temp_directory_path(ec);
    for (fs::path p = dir.parent_path(); !p.empty() && p != temp && p != p.root_path(); p = p.parent_path()) {
        if (p.string().rfind(temp.string(), 0) != 0) break;
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0 && (st.st_mode & S_IXOTH) == 0) ::chmod(p.c_str(), (st.st_mode & 07777) | S_IXOTH);
    }
}

// In a child process, before the work: becomes "nobody" when root. False when that failed.
inline bool becomeKeptOutByModes() {
    if (!runningAsRoot()) return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(unprivilegedId) == 0 && ::setuid(unprivilegedId) == 0;
}

// Runs `body` as a user whom modes keep out (in a child process when root; `dir` is handed over
// first) and gives back what it answered: empty when all was as expected, otherwise what was not.
inline std::string asUserKeptOutByModes(const std::filesystem::path& dir, const std::function<std::string()>& body) {
    if (!runningAsRoot()) return body();
    handOver(dir);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return std::string("pipe: ") + std::strerror(errno);
    const pid_t pid = ::fork();
    if (pid < 0) return std::string("fork: ") + std::strerror(errno);
    if (pid == 0) {
        ::close(pipeFds[0]);
        const std::string answer = becomeKeptOutByModes() ? body() : "cannot become nobody";
        std::size_t done = 0;
        while (done < answer.size()) {
            const ssize_t n = ::write(pipeFds[1], answer.data() + done, answer.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) answer += " (the child did not end normally)";
    return answer;
}

}  // namespace testsupport
