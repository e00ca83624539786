// The window side of the runtime: drawing to the window and turning SDL's mouse, keyboard and
// window events into the app's touches, keys and system events.
#include "engine/runtime.h"

#include <SDL2/SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cctype>
#include <chrono>

namespace engine {
namespace {

std::string keyName(SDL_Keycode sym, Uint16 mod) {
    switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return "back";
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return "enter";
        case SDLK_BACKSPACE: return "deleteBack";
        case SDLK_TAB: return (mod & KMOD_SHIFT) ? "shift+tab" : "tab";
        default: break;
    }
    std::string name = SDL_GetKeyName(sym);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // Ctrl with a key is the simulator's own (rotate, screenshot, ...), never the app's text.
    if ((mod & KMOD_CTRL) && name.size() == 1) return "ctrl+" + name;
    return name;
}

}  // namespace

void Runtime::present(bool force) {
    if (!m_window) return;
    if (!force && !m_stage->isDirty()) return;
    const bool changed = m_stage->isDirty();
    const std::string label = m_scenes->screenLabel();
    const auto start = std::chrono::steady_clock::now();
    m_renderer->drawFrame(*m_stage);
    m_renderer->present();
    m_stats.addRender(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
                      changed, label);
}

void Runtime::handleWindowEvent(const SDL_Event& e) {
    const ContentArea& c = m_stage->content();
    switch (e.type) {
        case SDL_QUIT:
            postSystemEvent({SystemEventType::ApplicationExit, {}});
            flush();
            requestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !m_suspended)
                postSystemEvent({SystemEventType::ApplicationSuspend, {}});
            else if (e.window.event == SDL_WINDOWEVENT_RESTORED && m_suspended)
                postSystemEvent({SystemEventType::ApplicationResume, {}});
            else if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
                m_stage->markDirty();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                m_mouseDown = true;
                const Point p = c.toContent({static_cast<double>(e.button.x), static_cast<double>(e.button.y)});
                postTouch(TouchPhase::Began, p.x, p.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (m_mouseDown) {
                const Point p = c.toContent({static_cast<double>(e.motion.x), static_cast<double>(e.motion.y)});
                postTouch(TouchPhase::Moved, p.x, p.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                m_mouseDown = false;
                const Point p = c.toContent({static_cast<double>(e.button.x), static_cast<double>(e.button.y)});
                postTouch(TouchPhase::Ended, p.x, p.y);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const std::string name = keyName(e.key.keysym.sym, e.key.keysym.mod);
            postKey({name, e.type == SDL_KEYDOWN ? KeyPhase::Down : KeyPhase::Up});
            if (e.type == SDL_KEYDOWN && name == "enter") postSubmit();
            if (e.type == SDL_KEYDOWN && name == "deleteBack") postDeleteBack();
            break;
        }
        case SDL_TEXTINPUT:
            postText(e.text.text);
            break;
        default: break;
    }
}

bool Runtime::runFrame(std::uint64_t& last) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleWindowEvent(e);
    if (m_quit) return false;
    const Uint64 now = SDL_GetPerformanceCounter();
    // A long stall (a debugger, a dragged window, a hidden tab) must not fast-forward the app.
    stepReal(std::min(250.0, (now - last) * 1000.0 / frequency));
    last = now;
    present();
    return true;
}

void Runtime::run() {
    if (!m_window) return;
    present(true);
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: a frame on each of its animation frames. run() does not return;
    // whoever called it keeps what the app needs on the heap.
    struct Loop {
        Runtime* runtime;
        std::uint64_t last;
    };
    auto* loop = new Loop{this, SDL_GetPerformanceCounter()};
    emscripten_set_main_loop_arg(
        [](void* arg) {
            auto* l = static_cast<Loop*>(arg);
            if (!l->runtime->runFrame(l->last)) {
                l->runtime->flush();  // what the app queued before it asked to stop still runs
                emscripten_cancel_main_loop();
                delete l;
                emscripten_force_exit(0);
            }
        },
        loop, 0, 1);
#else
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    std::uint64_t last = SDL_GetPerformanceCounter();
    while (true) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        if (!runFrame(last)) break;
        const double spent = (SDL_GetPerformanceCounter() - frameStart) * 1000.0 / frequency;
        if (spent < kFrameMs) SDL_Delay(static_cast<Uint32>(kFrameMs - spent));
    }
    // An app that ends itself from a timer or a tween queues applicationExit and then asks to
    // stop: what it queued is still handled, so its exit handlers save what they must.
    flush();
#endif
}

}  // namespace engine
