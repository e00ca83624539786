#pragma once
// Drives a runtime the way a person would, on virtual time: used by the simulator's scripts and by
// the tests. A tap is a touch that begins, lasts one frame and ends; a drag moves once a frame.
// Nothing here waits for real time.

#include "engine/runtime.h"

#include <string>

namespace engine {

// "a" or "è" are typed characters; "back" or "space" are key names.
bool isOneCharacter(const std::string& s);

class InputDriver {
public:
    explicit InputDriver(Runtime& runtime) : m_rt(runtime) {}

    void wait(double ms) { m_rt.advance(ms); }
    void tap(double x, double y);
    void drag(double x1, double y1, double x2, double y2, double ms);
    void touch(TouchPhase phase, double x, double y) { m_rt.postTouch(phase, x, y, m_touchId); m_rt.flush(); }
    // A key press (down and up); a character also reaches the focused text field.
    void key(const std::string& name);
    void type(const std::string& utf8);
    void submit();

private:
    void frame();
    Runtime& m_rt;
    int m_touchId = 1;
};

}  // namespace engine
