#pragma once
// The back-key slot of open panels. A panel that opens registers its close function in
// `clearPopup` of `myModules`; the close function clears the slot first, so the next back press
// acts on the screen itself. A back handler that finds the slot set calls it and does nothing else.

#include <functional>

namespace services::ui {

// Calls the close function registered in `slot`, if any; true when there was one. The function
// is copied out of the slot before it runs, so that clearing or refilling the slot from inside
// the close function is safe.
inline bool callClearPopup(std::function<void()>& slot) {
    if (!slot) return false;
    std::function<void()> close = slot;
    close();
    return true;
}

}  // namespace services::ui
