/*
 * Sets up the shared state for the run, then routes opened notifications, system events and key
 * presses to the scenes, the reminder scheduler and the stores. A start leads to the startup
 * scene, and a notification that is accepted takes the same road with scene parameters attached.
 * Suspend and exit stop the scheduler's timer, save the settings and mark the database as cleanly
 * ended. The handlers work on the context filled by the constructor, so they are installed after
 * everything they use.
 */
#include "app/entry_module.h"
#include "app/scenes.h"

#include "app/orientation_guard.h"
#include "app/presentation.h"
#include "app/status_bar.h"
#include "screens/showquote/quote_card.h"
#include "services/layout/quote_font_preparation.h"
#include "services/stored_number.h"

#include <charconv>
#include <fmt/format.h>

namespace app {

namespace {

// Null tells the scheduler that there is no notification service. The flag is read here, so the
// constructor has to set it before it builds the scheduler.
platform::Notifications* notificationService(AppContext& ctx) {
    return ctx.app.notificationService ? &ctx.os.notifications : nullptr;
}

}  // namespace

EntryModule::EntryModule(AppContext& ctx) : m_ctx(ctx) {
    auto& os = ctx.os;
    ctx.app.platform = os.system.platformName();
    ctx.app.targetAppStore = os.system.targetStore();
    ctx.app.isSimulator = os.system.isSimulator();
    ctx.app.notificationService = ctx.app.storeHasNotifications() || ctx.app.isSimulator;

    ctx.myModules.baseQuoteSize = services::MyModules::quoteSizeFor(ctx.runtime.content().actualWidth);
    // The viewer's first font is measured while the start-up scene waits, off its frames.
    const char* firstFont = screens::showquote::fontsTable[0];
    services::prepareQuoteFont(ctx.runtime.fonts(), firstFont, screens::showquote::authorFontFor(firstFont),
                               ctx.myModules.getQuoteSize(firstFont));
    ctx.myModules.scheduler = std::make_unique<services::NotificationScheduler>(services::NotificationScheduler::Dependencies{
        ctx.runtime.timers(), notificationService(ctx), os.permissions, os.clock, ctx.myModules.database,
        ctx.myModules.reminders, ctx.random, ctx.console});

    ctx.app.lleguePorNotificacion = false;
    ctx.random.seed(static_cast<std::mt19937::result_type>(os.clock.now()));

    os.system.setStatusBar(platform::StatusBarMode::Hidden);
    const auto api = os.permissions.androidApiLevel();
    // Sticky immersive mode exists from Android API level 19. Level 18 therefore gets the
    // low-profile mode, while 19 and platforms without an API level get the immersive one.
    os.system.requestSystemUiVisibility(api && *api < 19 ? platform::SystemUiVisibility::LowProfile
                                                         : platform::SystemUiVisibility::ImmersiveSticky);
    ensureNotifTimeKey(ctx);
    registerScenes();

    os.notifications.setOpenedHandler([this](const platform::OpenedNotification& n) { onNotification(n); });
    m_systemListener = ctx.runtime.addSystemEventListener([this](const engine::SystemEvent& e) { onSystemEvent(e); });
    m_keyListener = ctx.runtime.addKeyListener([this](const engine::KeyEvent& e) { return onKey(e); });
}

// The three callbacks capture `this`, so they have to be gone before the object is. The destructor
// is defined here because destroying `m_guard` needs the complete OrientationGuard type, which the
// header just declares.
EntryModule::~EntryModule() {
    m_ctx.runtime.removeListener(m_systemListener);
    m_ctx.runtime.removeListener(m_keyListener);
    m_ctx.os.notifications.setOpenedHandler({});
}

void EntryModule::registerScenes() {
    auto& scenes = m_ctx.runtime.scenes();
    // The scene gets `m_guard` by reference, so a guard made by one build of the startup scene
    // outlives it and is found again by the next.
    scenes.registerScene(presentationScene, [this] { return std::make_unique<PresentationScene>(m_ctx, m_guard); });
    registerScreens(m_ctx);
}

// A missing or unusable field is logged or skipped and leaves its parameter unset; it does not
// reject the notification. The home scene as `prev` and "notif" as `cameFrom` are set either way.
std::optional<SceneParams> EntryModule::paramsFor(const platform::OpenedNotification& opened) const {
    if (opened.applicationState != platform::ApplicationState::Inactive) return std::nullopt;
    const auto& data = opened.data;
    SceneParams params;
    // Notifications scheduled by older versions carry `type` instead of `myType`.
    auto myType = platform::numberField(data, "myType");
    if (!myType) myType = platform::numberField(data, "type");
    const auto wholeField = [](std::optional<double> v) {
        return v ? services::wholeInRange(*v, services::storedIntLowest, services::storedIntHighest) : std::nullopt;
    };
    if (const auto type = wholeField(myType)) params.myType = static_cast<int>(*type);
    else m_ctx.log(myType ? "notification: myType is out of range" : "notification: the data has no myType");

    if (const auto idText = platform::textField(data, "id")) {
        std::int64_t id = 0;
        // from_chars stops without an error at the first character that is not part of the number,
        // so the end has to be compared too: "12a" would otherwise pass as 12. Empty text and
        // overflow are caught by the error code.
        const auto [end, ec] = std::from_chars(idText->data(), idText->data() + idText->size(), id);
        if (ec == std::errc{} && end == idText->data() + idText->size()) params.id = id;
        else m_ctx.log(fmt::format("notification: id \"{}\" is no number", *idText));
    } else if (const auto idNumber = platform::numberField(data, "id")) {
        if (const auto id = wholeField(idNumber)) params.id = *id;
        else m_ctx.log(fmt::format("notification: id {} is out of range", platform::formatNumber(*idNumber)));
    } else {
        m_ctx.log("notification: the data has no id");
    }
    if (const auto category = platform::textField(data, "category")) params.category = *category;
    params.prev = homeScene;
    params.cameFrom = "notif";
    return params;
}

// An ignored notification changes nothing. An accepted one sets the flag that the closing save
// reads, and its parameters make the startup scene go on to the viewer instead of the home scene.
void EntryModule::onNotification(const platform::OpenedNotification& opened) {
    auto params = paramsFor(opened);
    if (!params) return;
    manageStatusBar(m_ctx);
    m_ctx.app.lleguePorNotificacion = true;
    m_ctx.runtime.scenes().gotoScene(presentationScene, 0, *params);
}

void EntryModule::onSystemEvent(const engine::SystemEvent& event) {
    // The scene hears the event first, so settings it changes in response are in memory before the
    // save below collects them.
    if (auto* scene = m_ctx.runtime.scenes().current()) scene->onSystemEvent(event);
    auto* scheduler = m_ctx.myModules.scheduler.get();
    switch (event.type) {
    case engine::SystemEventType::ApplicationStart:
        if (const auto launch = m_ctx.os.notifications.launchNotification()) onNotification(*launch);
        else m_ctx.runtime.scenes().gotoScene(presentationScene, 0);
        break;
    case engine::SystemEventType::ApplicationSuspend:
        // Stored on its own because the full save returns early while neither the home nor the
        // viewer scene is loaded.
        writeThemeIndex(m_ctx);
        if (scheduler) scheduler->pauseTimer();
        saveAppPreferences(m_ctx, SaveMode::Suspend);
        // A suspended app can be ended without an exit event, so the clean end is marked now and
        // taken back on resume.
        m_ctx.myModules.database.markCleanEnd();
        break;
    case engine::SystemEventType::ApplicationResume:
        m_ctx.myModules.database.markRunning();
        if (scheduler) scheduler->resumeTimer();
        break;
    case engine::SystemEventType::ApplicationExit:
        if (scheduler) scheduler->cancelTimer();
        writeThemeIndex(m_ctx);
        saveAppPreferences(m_ctx, SaveMode::Close);
        m_ctx.myModules.database.close();
        m_ctx.myModules.database.markCleanEnd();
        m_ctx.runtime.removeListener(m_systemListener);
        m_systemListener = 0;
        break;
    }
}

bool EntryModule::onKey(const engine::KeyEvent& event) {
    // Acts on the press alone, but releases are consumed as well. Back reaches the scene through
    // onBackListener() and not onKey(); outside the simulator, "f" is an ordinary key for the
    // scene.
    if (event.phase == engine::KeyPhase::Down) {
        if (event.keyName == "back") {
            if (auto* scene = m_ctx.runtime.scenes().current()) scene->onBackListener();
        } else if (event.keyName == "f" && m_ctx.app.isSimulator) {
            saveScreenshot();
        } else if (auto* scene = m_ctx.runtime.scenes().current()) {
            scene->onKey(event);
        }
    }
    return true;  // the system never acts on a key by itself: back never closes the app
}

void EntryModule::saveScreenshot() {
    const auto name = fmt::format("Screenshot_{}.png", m_ctx.os.clock.now());
    const auto dir = m_ctx.os.files.directory(platform::Directory::Documents);
    // The visible screen only, on a transparent background.
    const auto status = m_ctx.runtime.saveScreenshot(dir / name, std::nullopt);
    m_ctx.log(status.ok() ? fmt::format("screenshot saved as {}", (dir / name).string())
                          : fmt::format("screenshot failed: {}", status.error));
}

}  // namespace app
