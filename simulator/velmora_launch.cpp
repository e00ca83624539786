#include "simulator/velmora_launch.h"

#include "simulator/run_log.h"

#include "app/app_dumps.h"
#include "app/velmora_app.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/script_commands.h"
#include "simulator/system_ui/alert_panel.h"
#include "simulator/system_ui/notification_banner.h"
#include "simulator/system_ui/phone_frame.h"
#include "simulator/system_ui/sheet_panel.h"
#include "simulator/window_keys.h"

#include <fmt/format.h>

#include <iostream>

namespace simulator {

namespace {

// Everything one launch keeps alive, torn down app first (and the log last, which they write to).
struct VelmoraSession {
    std::unique_ptr<RunLog> log;
    // First member, so destroyed last: the panels hold references into the platform.
    std::unique_ptr<platform::desktop::DesktopPlatform> os;
    // Borrowed: the platform's options take the ownership. Null when a window runs on the system's
    // time.
    platform::ManualWallClock* manualClock = nullptr;  // wall time that follows the app's clock
    std::unique_ptr<app::VelmoraApp> app;
    std::unique_ptr<PhoneFrame> frame;
    std::unique_ptr<WindowKeys> keys;
    std::unique_ptr<AlertPanel> alerts;
    std::unique_ptr<SheetPanel> sheets;
    std::unique_ptr<NotificationBanner> banner;
    engine::ListenerId frameListener = 0;
    double lastFrameMs = 0;
    engine::Runtime* runtime = nullptr;

    // The frame listener goes first, since it uses the raw session pointer. The app and the panels
    // follow, and the platform goes after this body, when the members are destroyed. The runtime
    // has to outlive the session.
    ~VelmoraSession() {
        if (runtime) runtime->removeListener(frameListener);
        app.reset();
        banner.reset();
        sheets.reset();
        alerts.reset();
        keys.reset();
        frame.reset();
    }
};

// The commands hold a reference to the session, so they may run only while it lives.
void registerCommands(CommandRegistry& commands, VelmoraSession& s) {
    // Registers "dump NAME" without arguments; the text is made when the command runs, so it shows
    // the state of that moment.
    const auto dump = [&commands](const std::string& name, std::function<std::string()> text) {
        commands.add("dump " + name, "dump " + name, [text = std::move(text)](ScriptContext& c) {
            c.expectArgs(0, 0, "dump");
            c.out << text();
        });
    };
    dump("prefs", [&s] { return app::dumpPrefs(s.app->context()); });
    dump("vars", [&s] { return app::dumpVars(s.app->context()); });
    dump("db", [&s] { return app::dumpDb(s.app->context()); });
    dump("scheduler", [&s] { return app::dumpScheduler(s.app->context()); });
    for (const auto& d : platform::desktop::platformDumps()) {
        // The function is copied into the closure, because d is gone after its turn of the loop.
        dump(std::string(d.name), [&s, run = d.run] { return run(*s.os); });
    }
    for (const auto& cmd : platform::desktop::platformCommands()) {
        commands.add(std::string(cmd.name), std::string(cmd.usage), [&s, run = cmd.run](ScriptContext& c) {
            const auto result = run(*s.os, c.args);
            if (!result.ok) c.fail(result.output);
            c.out << result.output;
            c.runtime.flush();
        });
    }
}

}  // namespace

std::shared_ptr<void> launchVelmora(engine::Runtime& runtime, const LaunchContext& launch) {
    auto session = std::make_shared<VelmoraSession>();
    session->runtime = &runtime;
    const bool headless = runtime.options().display == engine::DisplayMode::Headless;

    platform::desktop::DesktopOptions options;
    options.resourceDir = launch.resourceDir;
    options.isSimulator = launch.isSimulator;
    options.shareFails = launch.shareFails;
    options.storeUnavailable = launch.storeUnavailable;
    options.externalCalls = headless ? platform::desktop::ExternalCalls::RecordOnly : platform::desktop::ExternalCalls::Sdl;
    // The app's diagnostics go to the run's log (and to standard error when asked); what the
    // platform reports is a failure a person should hear of, and goes to both. The log is opened
    // once the platform has made the data folder ready.
    VelmoraSession* held = session.get();
    options.console = [held](std::string_view line) {
        if (held->log) held->log->write(line);
        std::cerr << line << "\n";
    };
    const bool verbose = launch.verbose;
    // Headless, wall time follows the script's waits; a clock set on the command line moves with
    // the run loop's clock too, which in a window is real time.
    if (headless || launch.now || launch.utcOffset) {
        auto clock = std::make_unique<platform::ManualWallClock>(launch.now.value_or(platform::SystemWallClock().now()),
                                                                 launch.utcOffset);
        session->manualClock = clock.get();
        options.clock = std::move(clock);
    }
    session->os = platform::desktop::makeDesktopPlatform(runtime.device(), launch.dataDir, std::move(options));
    session->log = std::make_unique<RunLog>(launch.dataDir);
    auto& os = *session->os;

    // Stored values asked for on the command line, before the app reads any.
    for (const auto& option : launch.prefs) {
        const auto parsed = app::parsePrefOption(option);
        if (!parsed) {
            std::cerr << fmt::format("--pref {}: expected KEY:number=VALUE or KEY:text=VALUE\n", option);
            continue;
        }
        os.preferences().write("app", {{parsed->first, parsed->second}});
    }
    if (launch.openNotification) {
        const auto number = platform::desktop::parseNotificationNumber(*launch.openNotification);
        const auto found = number ? os.notifications().find(*number) : std::nullopt;
        if (found) os.notifications().openAtLaunch(found->id);
        else if (!number)
            std::cerr << fmt::format("--open-notification {}: not a number from 1 (or next)\n", *launch.openNotification);
        else std::cerr << fmt::format("--open-notification {}: no such pending notification\n", *launch.openNotification);
    }

    // The system's UI goes first, so that an alert, then a sheet, takes the keys before the app
    // does; the phone's frame lies above the sheets, as a status bar does, and alerts above both.
    session->keys = std::make_unique<WindowKeys>(runtime, os, [](std::string_view line) {
        while (!line.empty() && line.back() == '\n') line.remove_suffix(1);
        std::cerr << line << "\n";
    });
    session->alerts = std::make_unique<AlertPanel>(runtime, os.alerts());
    session->sheets = std::make_unique<SheetPanel>(runtime, os.sheets(), runtime.device().platform);
    if (!launch.noFrame) {
        session->frame = std::make_unique<PhoneFrame>(runtime, os.system(), os.clock());
        session->keys->setFrame(session->frame.get());
    }
    if (!headless) session->banner = std::make_unique<NotificationBanner>(runtime, os.notifications());
    session->app = std::make_unique<app::VelmoraApp>(runtime, os.services(), [held, verbose](std::string_view line) {
        held->log->write(line);
        if (verbose) std::cerr << line << "\n";
    });
    os.system().setExitHandler([&runtime] {
        runtime.postSystemEvent({engine::SystemEventType::ApplicationExit, {}});
        runtime.requestQuit();
    });

    session->lastFrameMs = runtime.clock().now();
    session->frameListener = runtime.addEnterFrameListener([s = session.get()] {
        const double now = s->runtime->clock().now();
        if (s->manualClock) s->manualClock->advanceMilliseconds(static_cast<std::int64_t>(now) -
                                                               static_cast<std::int64_t>(s->lastFrameMs));
        s->lastFrameMs = now;
        s->os->deferred().deliver();
        s->log->flush();
        s->alerts->update();
        s->sheets->update();
        s->runtime->stage().setSystemModal(s->os->alerts().shown() || s->sheets->isShowing() || s->keys->atHome());
        if (s->banner) s->banner->update();
        if (s->frame) {
            s->frame->setOverLightSheet(s->sheets->coversBottom());
            s->frame->update();
        }
    });
    if (launch.commands) registerCommands(*launch.commands, *session);
    return session;
}

}  // namespace simulator
