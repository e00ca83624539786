/*
 * Acts on the simulator's own keys and writes the help texts that list them. The constructor
 * registers a system key listener, so key events reach onKey, which either passes a key on or
 * spends it on an action. The home screen group doubles as state: while it exists, onKey takes the
 * at-home path and atHome() tells the frame loop to keep the stage modal. Outcomes go to the
 * report callback, and screenshots also flash on the phone frame when one is set.
 */
#include "simulator/window_keys.h"

#include "engine/shapes.h"
#include "engine/text.h"
#include "platform/desktop/script_commands.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>

namespace simulator {

namespace {

// Feeds only the two help texts. onKey compares key names itself, so a new key needs a row here
// and a branch there.
struct KeyHelp {
    const char* keys;
    const char* what;
};
constexpr KeyHelp keyHelp[] = {
    {"Escape", "back"},
    {"Ctrl+R", "rotate"},
    {"Ctrl+S", "screenshot"},
    {"Ctrl+N", "open the next notification"},
    {"Ctrl+H", "home button (any key comes back)"},
    {"Ctrl+Q", "quit"},
};

}  // namespace

std::string windowKeysHelp() {
    std::string out = "Window keys:\n";
    for (const auto& k : keyHelp) out += fmt::format("  {:<8} {}\n", k.keys, k.what);
    return out;
}

// The separator is left out while the string is still empty: "Escape back · Ctrl+R rotate · …".
std::string windowKeysTitle() {
    std::string out;
    for (const auto& k : keyHelp) out += fmt::format("{}{} {}", out.empty() ? "" : " · ", k.keys, k.what);
    return out;
}

WindowKeys::WindowKeys(engine::Runtime& runtime, platform::desktop::DesktopPlatform& os,
                       std::function<void(std::string_view)> report)
    : m_runtime(runtime), m_os(os), m_report(std::move(report)) {
    m_keys = runtime.addSystemKeyListener([this](const engine::KeyEvent& key) { return onKey(key); });
}

// The listener captures this and the home group sits in the stage's system layer, so both must be
// taken out before the object goes.
WindowKeys::~WindowKeys() {
    m_runtime.removeListener(m_keys);
    if (m_home) m_home->removeSelf();
}

// True means the key is spent here; false lets it go on to later listeners. At home both phases
// are spent but only a press resumes, so letting go of Ctrl+H does not undo it.
bool WindowKeys::onKey(const engine::KeyEvent& key) {
    if (m_home) {
        // At home the app hears nothing; a key brings it back, and is spent on that.
        if (key.phase == engine::KeyPhase::Down) comeBack();
        return true;
    }
    if (key.keyName.rfind("ctrl+", 0) != 0) return false;
    // The release is swallowed as well, or the app would get the second half of a chord whose
    // press it never saw.
    if (key.phase != engine::KeyPhase::Down) return true;
    // Drops the five characters of "ctrl+", so "ctrl+r" becomes "r". An unknown letter matches no
    // branch and is still spent.
    const std::string what = key.keyName.substr(5);
    if (what == "r") {
        const bool portrait = m_runtime.content().orientation == engine::Orientation::Portrait;
        m_runtime.setOrientation(portrait ? engine::Orientation::Landscape : engine::Orientation::Portrait);
        m_report(portrait ? "rotated to landscape" : "rotated to portrait");
    } else if (what == "s") {
        screenshot();
    } else if (what == "n") {
        const auto result = platform::desktop::openNotification(m_os.notifications(), "next");
        m_report(result.output);
    } else if (what == "h") {
        goHome();
    } else if (what == "q") {
        m_report("quit");
        m_runtime.postSystemEvent({engine::SystemEventType::ApplicationExit, {}});
        m_runtime.requestQuit();
    }
    return true;  // the app never sees the simulator's own keys
}

// With home "/home/u/", "/home/u/a.png" gives "~/a.png", while "/home/u2/a.png" stays whole
// because no slash follows the prefix. A null or empty home changes nothing.
std::string homeRelative(const std::filesystem::path& path, const char* home) {
    const std::string text = path.string();
    if (!home || !*home) return text;
    std::string prefix = home;
    while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
    if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0 && text[prefix.size()] == '/')
        return "~" + text.substr(prefix.size());
    return text;
}

void WindowKeys::screenshot() {
    const auto local = m_os.clock().localNow();
    const auto dir = m_os.dataDir() / "screenshots";
    const std::string stem = fmt::format("velmora-{}-{:04}{:02}{:02}-{:02}{:02}{:02}", m_os.profile().id, local.year,
                                         local.month, local.day, local.hour, local.minute, local.second);
    auto file = dir / (stem + ".png");
    // Two in one second: the second gets a file of its own.
    for (int n = 2; std::filesystem::exists(file) && n < 100; ++n) file = dir / fmt::format("{}-{}.png", stem, n);
    // With an error code the call reports failure instead of throwing; a folder that already
    // exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The line of an earlier screenshot is not part of this one.
    if (m_frame) m_frame->clearFlash();
    const auto status = ec ? engine::Status::failure("cannot make " + dir.string() + ": " + ec.message())
                           : m_runtime.saveScreenshot(file);
    m_report(status.ok() ? "screenshot " + file.string() : "screenshot failed: " + status.error);
    // Flashed only after the save, so the message is not in its own picture.
    if (m_frame)
        m_frame->flash(status.ok() ? "Screenshot salvato: " + homeRelative(file, std::getenv("HOME"))
                                   : "Screenshot non salvato: " + status.error);
}

// Does nothing when the app is already suspended.
void WindowKeys::goHome() {
    if (m_runtime.isSuspended()) return;
    const auto& area = m_runtime.content();
    m_home = m_runtime.stage().systemLayer().add<engine::Group>();
    m_home->setName("home screen");
    auto wall = m_home->add<engine::Rect>(area.actualWidth, area.actualHeight);
    wall->setFill(engine::Fill::linear({0.16, 0.2, 0.36, 1}, {0.05, 0.05, 0.1, 1}));
    wall->setPosition(area.centre().x, area.centre().y);
    wall->setTouchListener([](engine::TouchEvent&) { return true; });
    auto note = m_home->add<engine::Text>(
        m_runtime.fontLibrary(), engine::TextOptions("Velmora è in background.\nPremi un tasto per tornare.",
                                                     "Roboto-Regular.ttf", 26)
                                     .wrap(area.actualWidth - 80)
                                     .aligned(engine::TextAlign::Center)
                                     .colored({1, 1, 1, 0.85}));
    note->setPosition(area.centre().x, area.centre().y);
    // Set at once; the frame listener in launchVelmora works the flag out again each frame and
    // agrees, since atHome() is now true.
    m_runtime.stage().setSystemModal(true);
    m_runtime.postSystemEvent({engine::SystemEventType::ApplicationSuspend, {}});
    m_report("home: the app is suspended; any key resumes it");
}

// Needs m_home to be set, which onKey checks. If an alert or sheet is still up, the next frame's
// listener makes the stage modal again.
void WindowKeys::comeBack() {
    m_home->removeSelf();
    m_home.reset();
    m_runtime.stage().setSystemModal(false);
    if (m_runtime.isSuspended()) m_runtime.postSystemEvent({engine::SystemEventType::ApplicationResume, {}});
    m_report("resumed");
}

}  // namespace simulator
