/*
 * Passes addresses and clipboard text to SDL, or does nothing and reports success in RecordOnly
 * mode.
 */
#include "platform/desktop/external_launcher.h"

#include <SDL.h>

#include <fmt/format.h>

namespace platform::desktop {

ExternalLauncher::ExternalLauncher(ExternalCalls mode, Console console) : m_mode(mode), m_console(std::move(console)) {}

bool ExternalLauncher::openUrl(const std::string& address) {
    if (m_mode == ExternalCalls::RecordOnly) return true;
    // SDL_OpenURL returns 0 when it succeeds; that does not prove the page was loaded.
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    if (m_console) m_console(fmt::format("url: cannot open {}: {}", address, SDL_GetError()));
    return false;
}

void ExternalLauncher::setClipboardText(const std::string& text) {
    // Without the video system the desktop clipboard is skipped silently.
    if (m_mode == ExternalCalls::RecordOnly || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (SDL_SetClipboardText(text.c_str()) != 0 && m_console) m_console(fmt::format("clipboard: {}", SDL_GetError()));
}

}  // namespace platform::desktop
