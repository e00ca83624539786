#include "simulator/run_log.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace simulator {

RunLog::RunLog(const std::filesystem::path& dataDir) : m_file(dataDir / runLogName) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(m_file, ec)))
        std::filesystem::rename(m_file, dataDir / previousRunLogName, ec);
    // Never through a link someone put in its place.
    m_fd = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
}

RunLog::~RunLog() {
    flush();
    if (m_fd >= 0) ::close(m_fd);
}

void RunLog::write(std::string_view line) {
    if (m_fd < 0) return;
    m_pending.append(line);
    if (m_pending.empty() || m_pending.back() != '\n') m_pending.push_back('\n');
}

void RunLog::flush() {
    std::size_t done = 0;
    while (m_fd >= 0 && done < m_pending.size()) {
        const ssize_t n = ::write(m_fd, m_pending.data() + done, m_pending.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // a full disk: the lines are given up, the run goes on
        done += static_cast<std::size_t>(n);
    }
    m_pending.clear();
}

}  // namespace simulator
