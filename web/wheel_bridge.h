#pragma once
// A mouse wheel or a touchpad on a desktop browser scrolls the list under the pointer, as a drag
// of the finger would: the app's scroll views take no wheel of their own.

#include "engine/runtime.h"

namespace web {

class WheelBridge {
public:
    explicit WheelBridge(engine::Runtime& runtime) : m_runtime(runtime) {}

    // A wheel turn of `dy` canvas pixels (down positive) with the pointer at canvas pixel (x, y).
    // True when a list took it.
    bool wheel(double x, double y, double dy);

private:
    engine::Runtime& m_runtime;
};

}  // namespace web
