// The simulator playing the phone's part around the whole app: the share sheet, the store's
// pages and the browser answer the app as a phone's would, its failures stay reachable, the
// frame is drawn per profile, and ending the app from its own menu in the window saves.
#include "engine/inspect.h"
#include "platform/desktop/desktop_preferences.h"
#include "platform/wall_clock.h"
#include "simulator/script/engine_commands.h"
#include "simulator/script/interpreter.h"
#include "simulator/system_ui/phone_frame.h"
#include "simulator/system_ui/sheet_panel.h"
#include "engine/image_io.h"
#include "engine/text.h"
#include "platform/desktop/desktop_platform.h"
#include "tests/support/headless_app.h"
#include "simulator/velmora_launch.h"
#include "tests/support/temp_dir.h"
#include "tests/simulator/phone.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace simulator {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* openMenu = "wait 3600\ntap @appbar right more_vert\nwait 400\n";

TEST(PhonePart, TheShareSheetShowsWhatIsSharedAndCopiaReachesTheClipboard) {
    Phone phone;
    ASSERT_TRUE(phone.ok());
    EXPECT_THAT(phone.run(std::string(openMenu) + "tap @appbar menu item share\nwait 400\ndump sheet\n"),
                HasSubstr("sheet: share message \"Consiglia Velmora\" link \"https://play.google.com/store/apps/details?id="));
    const std::string after = phone.run("tap @share Copia\nwait 50\ndump shares\ndump clipboard\ndump sheet\ndump alerts\n");
    EXPECT_THAT(after, HasSubstr("1. social shown message \"Consiglia Velmora\""));
    EXPECT_THAT(after, HasSubstr("picked \"Copia\""));
    EXPECT_THAT(after, HasSubstr("clipboard: \"Consiglia Velmora\\nhttps://play.google.com/"));
    EXPECT_THAT(after, HasSubstr("sheet: none"));
    EXPECT_THAT(after, HasSubstr("alert: none"));  // shared: the app shows nothing of its own
}

TEST(PhonePart, TheBackKeyCancelsTheShareSheetWithoutReachingTheApp) {
    Phone phone;
    ASSERT_TRUE(phone.ok());
    const std::string out =
        phone.run(std::string(openMenu) + "tap @appbar menu item share\nwait 400\nkey back\nwait 50\ndump shares\ndump alerts\n");
    EXPECT_THAT(out, HasSubstr("picked \"Annulla\""));
    EXPECT_THAT(out, HasSubstr("alert: none"));  // not the app's exit question
}

TEST(PhonePart, WhenSharingFailsTheAppsAlertIsShown) {
    Phone phone("android-phone", {.shareFails = true});
    ASSERT_TRUE(phone.ok());
    const std::string out = phone.run(std::string(openMenu) + "tap @appbar menu item share\nwait 400\ndump sheet\ndump alerts\n");
    EXPECT_THAT(out, HasSubstr("sheet: none"));
    EXPECT_THAT(out, HasSubstr("alert: title \"Impossibile inviare il tuo messaggio.\" message \"Configura il tuo account"));
}

TEST(PhonePart, TheRatingPageTakesStarsAndInviaOnAGoogleBuild) {
    Phone phone;
    ASSERT_TRUE(phone.ok());
    const std::string out = phone.run(std::string(openMenu) +
                                      "tap @appbar menu item rate\nwait 400\ntap @rating Invia\ntap @rating star 3\n"
                                      "tap @rating Invia\nwait 50\ndump store\ndump vars\n");
    EXPECT_THAT(out, HasSubstr("1. rating page shown"));
    EXPECT_THAT(out, HasSubstr("picked \"Invia\" stars 3"));  // the first Invia, without a star, did nothing
    EXPECT_THAT(out, Not(HasSubstr("rate=\"0\"")));
}

TEST(PhonePart, AnUnavailableStoreLeavesRateAsItWas) {
    Phone phone("android-phone", {.storeUnavailable = true});
    ASSERT_TRUE(phone.ok());
    const std::string out = phone.run(std::string(openMenu) + "tap @appbar menu item rate\nwait 400\ndump sheet\ndump vars\n");
    EXPECT_THAT(out, HasSubstr("sheet: none"));
    EXPECT_THAT(out, HasSubstr("rate=\"0\""));
}

TEST(PhonePart, TheReviewPromptOfAnAppleBuildSetsRateOnceReady) {
    Phone phone("iphone");
    ASSERT_TRUE(phone.ok());
    const std::string before = phone.run("wait 3600\ndump vars\n");
    const std::string out = phone.run(
        "tap @appbar right more_vert\nwait 400\ntap @appbar menu item rate\nwait 400\ndump sheet\n"
        "tap @review star 5\ntap @review Invia\nwait 50\ndump store\ndump vars\n");
    EXPECT_THAT(out, HasSubstr("sheet: review stars 0 buttons \"Invia\", \"Non ora\""));
    EXPECT_THAT(out, HasSubstr("1. review shown picked \"Invia\" stars 5"));
    // "rate" went from "0" to the time of the request, in seconds, once the review was ready.
    EXPECT_THAT(before, HasSubstr("rate=\"0\""));
    const auto at = out.find("rate=\"");
    ASSERT_NE(at, std::string::npos);
    EXPECT_GT(std::atoll(out.c_str() + at + 6), 1700000000);
}

TEST(PhonePart, PrivacyOpensInTheBrowserSheet) {
    Phone phone;
    ASSERT_TRUE(phone.ok());
    const std::string out = phone.run(std::string(openMenu) +
                                      "tap @appbar menu item privacy\nwait 400\ndump sheet\ntap @browser Chiudi\ndump urls\n");
    EXPECT_THAT(out, HasSubstr("sheet: browser address \"https://velmora.example/privacy\""));
    EXPECT_THAT(out, HasSubstr("1. opened https://velmora.example/privacy picked \"Chiudi\""));
    EXPECT_THAT(out, Not(HasSubstr("handed to the desktop")));
}

TEST(PhonePart, AGameOpensItsStorePageOrTheAppsOops) {
    for (const bool unavailable : {false, true}) {
        SCOPED_TRACE(unavailable ? "store unavailable" : "store");
        Phone phone("android-phone", {.storeUnavailable = unavailable});
        ASSERT_TRUE(phone.ok());
        const std::string out = phone.run(std::string(openMenu) +
                                          "tap @appbar menu item games\nwait 400\ntap @game Scacchi Zen\nwait 50\n"
                                          "dump sheet\ndump alerts\n");
        if (unavailable) {
            EXPECT_THAT(out, HasSubstr("sheet: none"));
            EXPECT_THAT(out, HasSubstr("alert: title \"Oops!\""));
        } else {
            EXPECT_THAT(out, HasSubstr("sheet: store package \"com.velmora.games.scacchi\" buttons \"Installa\""));
            EXPECT_THAT(phone.run("tap @store Installa\ndump store\n"), HasSubstr("store popup shown package "
                                                                                   "\"com.velmora.games.scacchi\" picked \"Installa\""));
        }
    }
}

// What of the frame is drawn: "notch", "home indicator", "status bar" in the display tree.
std::string frameParts(Phone& phone) {
    std::string parts;
    for (const char* name : {"status bar", "notch", "home indicator"})
        if (engine::findVisibleByName(phone.runtime().stage(), name)) parts += std::string(parts.empty() ? "" : ",") + name;
    return parts;
}

TEST(PhonePart, TheFrameOfEachProfile) {
    struct Case {
        const char* device;
        bool noFrame;
        const char* duringStartup;  // the app hides the status bar until it leads on
        const char* atHome;
    };
    for (const Case c : {Case{"android-phone", false, "", "status bar"},
                         Case{"iphone", false, "notch,home indicator", "status bar,notch,home indicator"},
                         Case{"tablet", false, "", "status bar"}, Case{"iphone", true, "", ""}}) {
        SCOPED_TRACE(std::string(c.device) + (c.noFrame ? " --no-frame" : ""));
        Phone phone(c.device, {.noFrame = c.noFrame});
        ASSERT_TRUE(phone.ok());
        phone.run("wait 500\n");
        EXPECT_EQ(frameParts(phone), c.duringStartup);
        phone.run("wait 3100\n");
        EXPECT_EQ(frameParts(phone), c.atHome);
    }
}

TEST(PhonePart, TheTabletsStatusBarCarriesTheDate) {
    Phone phone("tablet");
    ASSERT_TRUE(phone.ok());
    const std::string texts = phone.run("wait 3600\ndump texts\n");
    const platform::LocalTime now = platform::SystemWallClock().localNow();
    static constexpr const char* months[] = {"gen", "feb", "mar", "apr", "mag", "giu",
                                             "lug", "ago", "set", "ott", "nov", "dic"};
    EXPECT_THAT(texts, HasSubstr(std::to_string(now.day) + " " + months[now.month - 1]));
}

TEST(PhonePart, EndingTheAppFromItsMenuInTheWindowSavesTheSettings) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Phone phone("android-phone", {}, engine::DisplayMode::Window);
    if (!phone.ok()) GTEST_SKIP() << "no window on SDL's dummy display here";
    engine::Runtime& rt = phone.runtime();
    // The user's taps, at the times a user would make them, into the real-time loop.
    const auto tapOn = [&rt](const std::string& name) {
        auto o = engine::findVisibleByName(rt.stage(), name);
        if (!o) return;
        const auto at = o->contentBounds().center();
        rt.postTouch(engine::TouchPhase::Began, at.x, at.y);
        rt.postTouch(engine::TouchPhase::Ended, at.x, at.y);
    };
    rt.timers().performWithDelay(3600, [&](const engine::TimerEvent&) { tapOn("appbar right more_vert"); });
    rt.timers().performWithDelay(4100, [&](const engine::TimerEvent&) { tapOn("appbar menu item exit"); });
    rt.timers().performWithDelay(9000, [&](const engine::TimerEvent&) { rt.requestQuit(); });  // a safety net
    rt.run();
    phone.end();

    platform::SystemWallClock clock;
    platform::desktop::DesktopPreferences stored(phone.dataDir() / "preferences.db", clock, {});
    // The home screen counted its build in memory (0 to 1); only the exit handler stores that.
    EXPECT_EQ(stored.number("app", "contadorDeVersion"), 1);
}

TEST(StatusBar, EachModeLooksAsOnAPhone) {
    using platform::StatusBarMode;
    struct Case {
        StatusBarMode mode;
        bool visible, lightContent;
        double bandAlpha;
    };
    for (const Case c : {Case{StatusBarMode::Hidden, false, true, 0}, Case{StatusBarMode::Default, true, false, 0},
                         Case{StatusBarMode::Dark, true, true, 1}, Case{StatusBarMode::Translucent, true, false, 0.5},
                         Case{StatusBarMode::LightTransparent, true, true, 0},
                         Case{StatusBarMode::DarkTransparent, true, false, 0}}) {
        SCOPED_TRACE(std::string(platform::statusBarModeName(c.mode)));
        const StatusBarLook look = statusBarLook(c.mode);
        EXPECT_EQ(look.visible, c.visible);
        EXPECT_EQ(look.lightContent, c.lightContent);
        EXPECT_EQ(look.band.a, c.bandAlpha);
    }
}

TEST(StatusBar, TimeAndDateAsThePhoneWritesThem) {
    platform::LocalTime t;
    t.year = 2026;
    t.month = 12;
    t.day = 25;
    t.weekday = 5;
    t.hour = 9;
    t.minute = 5;
    EXPECT_EQ(statusBarTime(t), "9:05");
    EXPECT_EQ(statusBarDate(t), "ven 25 dic");
    t.hour = 23;
    t.minute = 59;
    t.month = 1;
    t.weekday = 0;
    EXPECT_EQ(statusBarTime(t), "23:59");
    EXPECT_EQ(statusBarDate(t), "dom 25 gen");
    t.month = 13;  // out of range: no read past the table
    t.weekday = 9;
    EXPECT_EQ(statusBarDate(t), "dom 25 gen");
}

// The app's picture share, as the viewer makes it: the sheet shows the picture with its size.
TEST(PhonePart, ThePictureShareShowsAThumbnailWithItsSize) {
    testsupport::TempDir dir;
    engine::RuntimeOptions options;
    options.resourceDir = VELMORA_TEST_RESOURCE_DIR;
    auto rt = engine::Runtime::create(options);
    ASSERT_TRUE(rt);
    platform::desktop::DesktopOptions desktop;
    desktop.externalCalls = platform::desktop::ExternalCalls::RecordOnly;
    desktop.resourceDir = VELMORA_TEST_RESOURCE_DIR;
    desktop.picturesDir = dir.path() / "Pictures";
    desktop.console = [](std::string_view) {};
    platform::desktop::DesktopPlatform os(rt->device(), dir.path() / "data", std::move(desktop));
    SheetPanel panel(*rt, os.sheets(), "android");

    const auto picture = dir.path() / "share_velmora.jpeg";
    std::filesystem::copy_file(std::filesystem::path(VELMORA_TEST_RESOURCE_DIR) / "assets" / "img1.jpg", picture);
    platform::ShareRequest request;
    request.message = "Condividi frasi potenti con questa fantastica app.";
    request.links = {"https://play.google.com/store/apps/details?id=com.velmora.app"};
    request.attachment = picture;
    request.mediaType = "image/jpeg";
    ASSERT_TRUE(os.share().show(platform::ShareMode::Social, request));
    panel.update();

    auto size = engine::findVisibleByName(rt->stage(), "share picture size");
    ASSERT_TRUE(size);
    const auto* text = dynamic_cast<const engine::Text*>(size.get());
    ASSERT_TRUE(text);
    const auto pixels = engine::imageFileSize(picture);
    ASSERT_TRUE(pixels);
    EXPECT_THAT(text->text(), HasSubstr(std::to_string(pixels->width) + " × " + std::to_string(pixels->height) + " px · "));
    EXPECT_THAT(text->text(), HasSubstr(" KB"));
    EXPECT_TRUE(engine::findVisibleByName(rt->stage(), "share picture"));
    rt->saveScreenshot(testsupport::HeadlessApp::shotDir() / "share-picture.png");

    // A picture the app failed to write still leaves a sheet that says so.
    std::filesystem::remove(picture);
    ASSERT_TRUE(os.sheets().choose("Annulla"));
    ASSERT_TRUE(os.share().show(platform::ShareMode::Social, request));
    panel.update();
    size = engine::findVisibleByName(rt->stage(), "share picture size");
    ASSERT_TRUE(size);
    EXPECT_EQ(dynamic_cast<const engine::Text*>(size.get())->text(), "immagine non leggibile");
}

}  // namespace
}  // namespace simulator
