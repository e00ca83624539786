#pragma once
// The simulator's own keys, which stand for the phone's buttons and for what a developer does
// with a phone in hand. Heard before the app and the system's sheets, in the window and from
// `key ctrl+r` in a script:
//   Escape        the back key (the engine maps it; listed here for the help)
//   Ctrl+R        rotate the phone (portrait / landscape)
//   Ctrl+S        screenshot of the screen, frame included, into <data dir>/screenshots (made
//                 when missing); the phone's status bar shows the file for a moment
//   Ctrl+N        open the next pending notification, as if tapped in the notification shade
//   Ctrl+H        the home button: the app is suspended until the next key brings it back
//   Ctrl+Q        quit: the app ends as when the window is closed (its settings are written)

#include "engine/runtime.h"
#include "platform/desktop/desktop_platform.h"
#include "simulator/system_ui/phone_frame.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace simulator {

// One line per key, for the window's title and for --keys.
std::string windowKeysHelp();
std::string windowKeysTitle();

// A path as a person reads it: the home folder as "~".
std::string homeRelative(const std::filesystem::path& path, const char* home);

class WindowKeys {
public:
    // `report` gets one line for each thing a key did (the screenshot's file, say).
    WindowKeys(engine::Runtime& runtime, platform::desktop::DesktopPlatform& os, std::function<void(std::string_view)> report);
    ~WindowKeys();
    WindowKeys(const WindowKeys&) = delete;
    WindowKeys& operator=(const WindowKeys&) = delete;

    bool atHome() const { return m_home != nullptr; }
    // Where a screenshot's file is shown; none (no frame drawn): only reported.
    void setFrame(PhoneFrame* frame) { m_frame = frame; }

private:
    bool onKey(const engine::KeyEvent& key);
    void goHome();
    void comeBack();
    void screenshot();

    engine::Runtime& m_runtime;
    platform::desktop::DesktopPlatform& m_os;
    std::function<void(std::string_view)> m_report;
    engine::ListenerId m_keys = 0;
    std::shared_ptr<engine::Group> m_home;  // the phone's home screen while the app is away
    PhoneFrame* m_frame = nullptr;
};

}  // namespace simulator
