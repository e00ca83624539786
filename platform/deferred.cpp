#include "platform/deferred.h"

#include <utility>

namespace platform {

void Deferred::post(std::function<void()> answer) {
    if (answer) m_posted.push_back(std::move(answer));
}

std::size_t Deferred::deliver() {
    // Emptying the member first keeps this loop valid when an answer calls `post`.
    auto batch = std::exchange(m_posted, {});
    for (auto& answer : batch) answer();
    return batch.size();
}

}  // namespace platform
