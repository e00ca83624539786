#pragma once
// Ctrl-C, SIGTERM or SIGHUP during a run. The handler only raises a flag: the run looks at it
// between two quotes or rows (and while it waits for a lock), rolls its one transaction back and
// says so, so that an interrupted run leaves the database exactly as it was.

namespace tools::content {

// Installs the handlers for the life of the object and lowers the flag; the old handlers come
// back with its end. A second Ctrl-C ends the program at once (SQLite still rolls back the
// unfinished transaction when the file is next opened).
class InterruptGuard {
public:
    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;
};

bool interrupted();

// 128 + SIGINT, as shells report a program ended by Ctrl-C.
inline constexpr int interruptedExitCode = 130;

}  // namespace tools::content
