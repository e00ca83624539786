#pragma once
// The app's diagnostic lines of one run, kept in the install's data folder as "velmora.log"; the
// previous run's stay beside it as "velmora.previous.log". The file is private to the user, as
// the folder is. Lines are held until flush() (once a frame, and at the end), so that a busy
// screen costs no write of its own per line and a killed run loses at most a frame's lines.

#include <filesystem>
#include <string>
#include <string_view>

namespace simulator {

inline constexpr const char* runLogName = "velmora.log";
inline constexpr const char* previousRunLogName = "velmora.previous.log";

class RunLog {
public:
    explicit RunLog(const std::filesystem::path& dataDir);
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    void write(std::string_view line);
    void flush();
    bool isOpen() const { return m_fd >= 0; }
    const std::filesystem::path& file() const { return m_file; }

private:
    std::filesystem::path m_file;
    int m_fd = -1;
    std::string m_pending;
};

}  // namespace simulator
