/*
 * Turns taps, drags and key presses into events posted to the runtime, running frames in between
 * for touches. frame() steps and presents once, so a touch is held across frames rather than
 * beginning and ending at once. Each gesture ends in flush() instead of another frame.
 */
#include "engine/input_driver.h"

#include "platform/utf8.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool isOneCharacter(const std::string& s) { return platform::utf8::isOneCodePoint(s); }

void InputDriver::frame() {
    m_rt.step();
    m_rt.present();
}

void InputDriver::tap(double x, double y) {
    m_rt.postTouch(TouchPhase::Began, x, y, m_touchId);
    frame();
    m_rt.postTouch(TouchPhase::Ended, x, y, m_touchId);
    m_rt.flush();
}

// Posts one move per frame, and at least one however short ms is. Four steps from x 0 to 100 give
// 25, 50, 75 and 100; the extra frame after the loop runs before the touch ends.
void InputDriver::drag(double x1, double y1, double x2, double y2, double ms) {
    const int steps = std::max(1, static_cast<int>(std::lround(ms / kFrameMs)));
    m_rt.postTouch(TouchPhase::Began, x1, y1, m_touchId);
    for (int i = 1; i <= steps; ++i) {
        frame();
        const double t = static_cast<double>(i) / steps;
        m_rt.postTouch(TouchPhase::Moved, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, m_touchId);
    }
    frame();
    m_rt.postTouch(TouchPhase::Ended, x2, y2, m_touchId);
    m_rt.flush();
}

void InputDriver::key(const std::string& name) {
    m_rt.postKey({name, KeyPhase::Down});
    m_rt.postKey({name, KeyPhase::Up});
    if (name == "enter") m_rt.postSubmit();
    else if (name == "deleteBack") m_rt.postDeleteBack();
    else if (isOneCharacter(name)) m_rt.postText(name);
    m_rt.flush();
}

void InputDriver::type(const std::string& utf8) {
    m_rt.postText(utf8);
    m_rt.flush();
}

void InputDriver::submit() {
    m_rt.postKey({"enter", KeyPhase::Down});
    m_rt.postKey({"enter", KeyPhase::Up});
    m_rt.postSubmit();
    m_rt.flush();
}

}  // namespace engine
