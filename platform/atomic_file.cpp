/*
 * Writes take the steps temporary file, fsync, rename, directory sync, and each failure before the
 * rename succeeds puts a message in `error`, if the caller gave one, and removes the temporary
 * file if it was made. Reading has no message: a file that cannot be read in full comes back as
 * `nullopt`, while an empty file is an empty string.
 */
#include "platform/atomic_file.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

// Reads `errno`, so call it before `close` or `unlink`, which may overwrite the reason.
bool fail(std::string* error, std::string what) {
    if (error) *error = std::move(what) + ": " + std::strerror(errno);
    return false;
}

// The rename is only durable once the directory entry itself is on disk.
void syncDirectory(const std::filesystem::path& dir) {
    // A bare file name such as `a.db` has an empty parent path, which stands for the current
    // folder.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string* error) {
    const std::filesystem::path dir = target.parent_path();
    // The temporary file sits in the target's own folder because `rename` cannot cross file
    // systems. For `data/a.db` the pattern is `data/.a.db.tmp-XXXXXX`.
    std::string pattern = (dir / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    // `mkostemp` overwrites the six X's in place, so from here on `pattern` is the real name that
    // `rename` and `unlink` need.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return fail(error, "cannot create a file beside " + target.string());

    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // One `write` may take only part: if 4 of 10 bytes go out, `data` moves on by 4 and `left`
        // becomes 6. Empty input skips the loop and gives an empty file.
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fail(error, "cannot write " + pattern);
            ::close(fd);
            ::unlink(pattern.c_str());
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // The file keeps mkostemp's mode 0600: what the app writes is the app's own.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        fail(error, "cannot write " + pattern);
        ::unlink(pattern.c_str());
        return false;
    }
    if (::rename(pattern.c_str(), target.c_str()) != 0) {
        fail(error, "cannot replace " + target.string());
        ::unlink(pattern.c_str());
        return false;
    }
    // The new content is already in place, so a failed directory sync does not turn the result
    // into false.
    syncDirectory(dir);
    return true;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // In blocks: character by character, a database of megabytes takes a phone's browser tens of
    // milliseconds.
    std::string content;
    // The size only saves reallocations; the loop below decides where the content ends.
    if (const auto size = std::filesystem::file_size(file, ec); !ec) content.reserve(static_cast<std::size_t>(size));
    std::array<char, 64 * 1024> block;
    // The last, short block makes `read` fail yet still counts: 100000 bytes arrive as 65536 and
    // then 34464, and the next round gets 0 and stops.
    while (in.read(block.data(), block.size()) || in.gcount() > 0)
        content.append(block.data(), static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    return content;
}

}  // namespace platform
