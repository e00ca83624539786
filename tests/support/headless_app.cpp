/*
 * Each launch builds a runtime, an input driver on top of it and the launcher's app object, and
 * ending the launch takes them down in reverse. The constructor settles the data directory once;
 * restart() is a stop followed by a start, so the directory and the launch count carry over.
 * System events are flushed as they are posted.
 */
#include "tests/support/headless_app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace testsupport {

HeadlessApp::HeadlessApp(HeadlessOptions options) : m_options(std::move(options)) {
    if (m_options.dataDir.empty()) {
        m_tempDir.emplace("velmora-data");
        m_dataDir = m_tempDir->path();
    } else {
        m_dataDir = m_options.dataDir;
        std::filesystem::create_directories(m_dataDir);
    }
    start();
}

// Ends without applicationExit. A temporary data directory is deleted after this body, once the
// app is gone.
HeadlessApp::~HeadlessApp() { stop(Ending::Kill); }

void HeadlessApp::start() {
    engine::RuntimeOptions ro;
    const auto device = platform::findDeviceProfile(m_options.device);
    // When this throws during construction the destructor does not run, but the temporary
    // directory member still cleans up.
    if (!device) throw std::invalid_argument("unknown device " + m_options.device);
    ro.device = *device;
    ro.orientation = m_options.orientation;
    ro.resourceDir = m_options.resourceDir;
    std::string error;
    m_runtime = engine::Runtime::create(ro, &error);
    if (!m_runtime) throw std::runtime_error("cannot make a headless runtime: " + error);
    m_input = std::make_unique<engine::InputDriver>(*m_runtime);
    // Counted after both throws, so a failed start uses up no number.
    ++m_launch;
    if (m_options.launch) m_app = m_options.launch(*m_runtime, LaunchInfo{m_dataDir, m_launch});
    // Sent after the launcher returns, so listeners it added hear the start.
    if (m_options.sendStart) system(engine::SystemEventType::ApplicationStart);
}

void HeadlessApp::stop(Ending ending) {
    // Empty when a restart's start() threw; the destructor then has nothing to end.
    if (!m_runtime) return;
    if (ending == Ending::Exit) system(engine::SystemEventType::ApplicationExit);
    // The app goes before the runtime it was installed into.
    m_app.reset();
    m_input.reset();
    m_runtime.reset();
}

void HeadlessApp::restart(Ending ending) {
    stop(ending);
    start();
}

void HeadlessApp::system(engine::SystemEventType type) {
    m_runtime->postSystemEvent({type, {}});
    m_runtime->flush();
}

bool HeadlessApp::tapText(const std::string& text) {
    auto t = engine::findVisibleText(m_runtime->stage(), text);
    if (!t) return false;
    const engine::Point p = t->contentBounds().center();
    tap(p.x, p.y);
    return true;
}

std::vector<std::string> HeadlessApp::textStrings() const {
    std::vector<std::string> out;
    for (const auto& t : texts()) out.push_back(t.object->text());
    return out;
}

std::filesystem::path HeadlessApp::shotDir() {
    // An empty variable counts as unset.
    if (const char* dir = std::getenv("VELMORA_TEST_SHOTS"); dir && *dir) return dir;
    return std::filesystem::temp_directory_path() / "velmora-test-shots";
}

std::filesystem::path HeadlessApp::shot(const std::string& name) {
    std::string file = name;
    if (file.empty()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        file = info ? std::string(info->test_suite_name()) + "." + info->name() : "shot";
        // Parameterized tests have slashes in their names, which would read as subdirectories:
        // "A/B.C/0" becomes "A_B.C_0".
        for (char& c : file)
            if (c == '/') c = '_';
    }
    const auto path = shotDir() / (file + ".png");
    std::error_code ec;
    std::filesystem::create_directories(shotDir(), ec);
    const engine::Status s = m_runtime->saveScreenshot(path);
    // The test fails but keeps running, and the path is returned regardless.
    if (!s.ok()) ADD_FAILURE() << s.error;
    return path;
}

}  // namespace testsupport
