#pragma once
// Answers of the OS that arrive later, on the app's own thread: a review that became ready, the
// result of a permission request. A real OS never answers inside the call that asked, so the
// services post the answer here and the run loop delivers it between frames; app code written
// against the desktop or the fake then meets the same order of events as on a phone.

#include <cstddef>
#include <functional>
#include <vector>

namespace platform {

class Deferred {
public:
    void post(std::function<void()> answer);
    // Runs the answers posted before this call, in order. Answers posted while they run wait for
    // the next call, so a chain of answers cannot keep one frame from ending.
    std::size_t deliver();
    bool empty() const { return m_posted.empty(); }

private:
    std::vector<std::function<void()>> m_posted;
};

}  // namespace platform
