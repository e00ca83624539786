#pragma once
// A headless runtime on virtual time for widget tests, and a finger that moves once a frame.

#include "engine/runtime.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <array>
#include <memory>

namespace widgets_test {

inline std::unique_ptr<engine::Runtime> makeRuntime() {
    engine::RuntimeOptions options;
    options.resourceDir = VELMORA_RESOURCE_DIR;
    options.display = engine::DisplayMode::Headless;
    std::string error;
    auto rt = engine::Runtime::create(options, &error);
    EXPECT_TRUE(rt) << error;
    return rt;
}

// The colour (0-255 red, green, blue) of the screen pixel under a content point.
inline std::array<int, 3> pixelAt(const SDL_Surface& shot, const engine::ContentArea& c, double x, double y) {
    const engine::Point px = c.toPixels({x, y});
    const auto* row = static_cast<const std::uint8_t*>(shot.pixels) + static_cast<int>(px.y) * shot.pitch;
    const std::uint32_t v = reinterpret_cast<const std::uint32_t*>(row)[static_cast<int>(px.x)];
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(v, shot.format, &r, &g, &b);
    return {r, g, b};
}

// Each call after down() lets one frame pass first, as a real finger reports once a frame.
class Finger {
public:
    explicit Finger(engine::Runtime& rt) : m_rt(rt) {}
    void down(double x, double y) {
        m_x = x;
        m_y = y;
        send(engine::TouchPhase::Began);
    }
    void moveTo(double x, double y) {
        m_rt.step();
        m_x = x;
        m_y = y;
        send(engine::TouchPhase::Moved);
    }
    // Moves by (dx, dy) in `frames` equal steps.
    void moveBy(double dx, double dy, int frames) {
        const double x0 = m_x, y0 = m_y;
        for (int i = 1; i <= frames; ++i) moveTo(x0 + dx * i / frames, y0 + dy * i / frames);
    }
    void rest(int frames) {
        for (int i = 0; i < frames; ++i) moveTo(m_x, m_y);
    }
    void up() {
        m_rt.step();
        send(engine::TouchPhase::Ended);
    }
    void tap(double x, double y) {
        down(x, y);
        up();
    }

private:
    void send(engine::TouchPhase phase) {
        m_rt.postTouch(phase, m_x, m_y);
        m_rt.flush();
    }
    engine::Runtime& m_rt;
    double m_x = 0, m_y = 0;
};

}  // namespace widgets_test
