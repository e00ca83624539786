#pragma once
// Touch and tap events as display objects receive them. Coordinates are content units.
// A touch listener returns true to consume the event: objects further down no longer see it.

#include <functional>

namespace engine {

class DisplayObject;
class Stage;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0;
    double xStart = 0, yStart = 0;  // where this touch began
    int id = 0;                     // one id per finger, the same through all phases
    double time = 0;                // clock time, ms
    DisplayObject* target = nullptr;
    Stage* stage = nullptr;         // for setFocus()
};

struct TapEvent {
    double x = 0, y = 0;
    int numTaps = 1;
    DisplayObject* target = nullptr;
    Stage* stage = nullptr;
};

using TouchListener = std::function<bool(TouchEvent&)>;
using TapListener = std::function<bool(TapEvent&)>;

}  // namespace engine
