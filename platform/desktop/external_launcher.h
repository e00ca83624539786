#pragma once
// The calls that leave the simulator for the desktop: opening an address with the desktop's
// handler for it, and the desktop clipboard. Headless runs and tests record them only, so that a
// script never starts a browser or a mail client on the machine it runs on.

#include <string>

#include "platform/console.h"

namespace platform::desktop {

enum class ExternalCalls {
    Sdl,         // SDL_OpenURL and SDL's clipboard
    RecordOnly,  // recorded, and answered as a phone with a browser and a mail app would
};

class ExternalLauncher {
public:
    ExternalLauncher(ExternalCalls mode, Console console);

    ExternalCalls mode() const { return m_mode; }
    bool openUrl(const std::string& address);
    // Kept by the service whatever this does; the desktop clipboard needs SDL's video system.
    void setClipboardText(const std::string& text);

private:
    ExternalCalls m_mode;
    Console m_console;
};

}  // namespace platform::desktop
