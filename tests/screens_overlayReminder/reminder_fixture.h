#pragma once
// The reminder screen on the fake platform, entered from a stand-in home screen as the bell
// enters it, with the scheduler over the shipped quote database. The fake clock stands at
// 2026-01-01 00:00:00 UTC until a test moves it.

#include "screens/overlayReminder/overlay_reminder.h"
#include "support/ui_fixture.h"

#include <string>

namespace velmora::testing {

class ReminderFixture : public UiFixture {
public:
    explicit ReminderFixture(const platform::DeviceProfile& device = platform::deviceProfiles().front())
        : UiFixture(device, false) {
        auto& scenes = runtime().scenes();
        scenes.registerScene(app::homeScene, [] { return std::make_unique<BlankScene>(); });
        screens::overlayReminder::registerOverlayReminder(ctx());
        ctx().app.notificationService = true;
        os().permissions().setGranted(platform::postNotificationsPermission, true);
        ctx().myModules.database.install();
        ctx().myModules.scheduler = std::make_unique<services::NotificationScheduler>(services::NotificationScheduler::Dependencies{
            runtime().timers(), &os().notifications(), os().permissions(), os().clock(), ctx().myModules.database,
            ctx().myModules.reminders, ctx().random, {}});
        scenes.gotoScene(app::homeScene);
        runtime().flush();
    }

    // The local moment on the fake clock, in a zone `utcOffset` seconds east of UTC.
    void setLocalNow(const char* moment, int utcOffset = 0) {
        os().clock().setUtcOffset(utcOffset);
        os().clock().setNow(platform::epochOfLocalTime(*platform::parseLocalDateTime(moment), utcOffset));
    }

    // The bell's way in: a 200 ms cross-fade, then the screen fully appeared with its back key on.
    void enter() {
        runtime().scenes().gotoScene(app::reminderScene, 200);
        runtime().flush();
        advance(400);
    }
    void leaveAndReturn() {
        back();
        advance(600);
        EXPECT_EQ(runtime().scenes().currentName(), app::homeScene);
        enter();
    }

    screens::overlayReminder::OverlayReminder& screen() {
        return static_cast<screens::overlayReminder::OverlayReminder&>(*runtime().scenes().find(app::reminderScene));
    }
    std::string dump(const std::string& key) {
        engine::ScreenDump d;
        screen().dumpScreen(d);
        for (const auto& [k, v] : d.lines())
            if (k == key) return v;
        ADD_FAILURE() << "no dump key " << key;
        return {};
    }
    void back() {
        if (auto* s = runtime().scenes().current()) s->onBackListener();
        runtime().flush();
    }
    // Taps a named control as a script does, and lets the frame run.
    void tapNamed(const std::string& name) {
        auto o = engine::findVisibleByName(stage(), name);
        ASSERT_TRUE(o) << "nothing visible named " << name;
        tap(o->contentBounds().center());
        advance(engine::kFrameMs);
    }
    // Presses button `button` of the alert that is up.
    void answer(int button) {
        ASSERT_TRUE(os().alerts().shown()) << "no alert is up";
        os().alerts().press(button);
        runtime().flush();
    }
    std::string alertTitle() const {
        const auto* a = const_cast<ReminderFixture*>(this)->os().alerts().shown();
        return a ? a->title : std::string();
    }
    // Seconds from now to the soonest pending notification; -1 when none is.
    std::int64_t firstNotificationIn() {
        const auto pending = os().notifications().pending();
        return pending.empty() ? -1 : pending.front().fireTime - os().clock().now();
    }
    services::ReminderSettings& settings() { return ctx().myModules.reminders; }
};

}  // namespace velmora::testing
