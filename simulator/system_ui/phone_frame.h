#pragma once
// The phone around the app: the status bar with the time (the simulator's wall clock), signal,
// Wi-Fi and battery, drawn light or dark as the app asks (System::setStatusBar) and not at all
// while the app hides it; on a notched iPhone the notch and the home indicator, which are part of
// the phone whatever the app does; a tablet's bar carries the date beside the time. It lies
// under every sheet and alert and takes no touch. Shots show it, as a phone's screenshot does.

#include "engine/runtime.h"
#include "platform/system.h"
#include "platform/wall_clock.h"

#include <memory>
#include <string>

namespace simulator {

// How the status bar's content and band look in a mode: light content (white) or dark, over a
// band of colour (transparent for none). Hidden shows nothing.
struct StatusBarLook {
    bool visible = true;
    bool lightContent = true;
    engine::Color band{0, 0, 0, 0};
};
StatusBarLook statusBarLook(platform::StatusBarMode mode);

// "9:41"-style time of the bar: hours and minutes, 24-hour, hours unpadded as phones show them.
std::string statusBarTime(const platform::LocalTime& t);
// "ven 25 dic": the tablet's date beside the time.
std::string statusBarDate(const platform::LocalTime& t);

class PhoneFrame {
public:
    PhoneFrame(engine::Runtime& runtime, const platform::System& system, const platform::WallClock& clock);
    ~PhoneFrame();
    PhoneFrame(const PhoneFrame&) = delete;
    PhoneFrame& operator=(const PhoneFrame&) = delete;

    // Redraws when the mode, the minute or the screen changed; called once a frame.
    void update();
    // A light sheet is up over the bottom of the screen: the home indicator turns dark on it, as
    // an iPhone's does over light content.
    void setOverLightSheet(bool light) { m_overLight = light; }

    // A line of the phone itself (the saved screenshot's file, say) in place of the status bar's
    // content for `ms` of the runtime's clock; on a notched iPhone under the notch. Too long for
    // the bar, it is set smaller and then cut in its middle.
    void flash(const std::string& line, double ms = flashMs);
    void clearFlash();
    // The line shown now; empty when none.
    const std::string& flashLine() const { return m_flashLine; }
    static constexpr double flashMs = 2500;

private:
    void rebuild();
    void buildStatusBar(engine::Group& group, const StatusBarLook& look, const platform::LocalTime& now);
    void buildNotch(engine::Group& group);
    void buildHomeIndicator(engine::Group& group, bool light);
    void buildFlash();

    engine::Runtime& m_runtime;
    const platform::System& m_system;
    const platform::WallClock& m_clock;
    std::shared_ptr<engine::Group> m_layer;
    std::shared_ptr<engine::Group> m_flashLayer;  // above the bar and the notch
    std::string m_flashLine;
    double m_flashUntil = 0;
    platform::StatusBarMode m_mode = platform::StatusBarMode::Default;
    std::int64_t m_minute = -1;
    engine::Orientation m_orientation = engine::Orientation::Portrait;
    bool m_built = false;
    bool m_overLight = false;
    bool m_drawnOverLight = false;
};

}  // namespace simulator
