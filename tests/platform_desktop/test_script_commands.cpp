/*
 * Looks up commands and dumps by name, as a script would, runs them on a desktop platform, and
 * compares their text with what the services themselves report. The fixture launches a platform
 * for each test in a scratch folder, with external calls set to RecordOnly and the clock fixed at
 * `start`, so dumps can be compared word for word. Some answers are queued and reach their
 * callback when the test calls deferred().deliver(). Launching again on the same data folder shows
 * what outlives a run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/atomic_file.h"
#include "platform/desktop/script_commands.h"
#include "support/scratch.h"

namespace platform::desktop {
namespace {
namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The dumps print this moment and times counted from it, so a change here changes the expected
// texts too.
constexpr std::int64_t start = 1767225600;  // 2026-01-01 00:00:00 UTC

class ScriptCommands : public ::testing::Test {
protected:
    // The order of these members matters. The initializer of `platform` calls launch(), which uses
    // the three above it, and destruction in reverse order ends the platform before its console
    // and folder go.
    testkit::ScratchDir dir;
    testkit::ConsoleLines console;
    // Not owned: the platform holds the clock, and launch() points this at the new one. It dangles
    // from platform.reset() until the next launch. Declared after `platform`, its nullptr would
    // overwrite what launch() had set.
    ManualWallClock* clock = nullptr;
    std::unique_ptr<DesktopPlatform> platform = launch("android-phone");

    // Each call uses the same data folder, so a second launch is a later run of the same install.
    // Reset `platform` first: in an assignment the new platform is built before the old one is
    // destroyed, and both would have the folder at once. `device` must be a name findDeviceProfile
    // knows, as the result is dereferenced.
    std::unique_ptr<DesktopPlatform> launch(const char* device) {
        DesktopOptions options;
        options.externalCalls = ExternalCalls::RecordOnly;
        options.resourceDir = dir.path / "res";
        auto c = std::make_unique<ManualWallClock>(start, 0);
        // Taken before the move, which leaves `c` null.
        clock = c.get();
        options.clock = std::move(c);
        options.console = console.console();
        return makeDesktopPlatform(*findDeviceProfile(device), dir.path / "data", std::move(options));
    }

    // An unknown name also gives ok == false, so a test for a refusal passes on a misspelt
    // command; the output text tells the two apart.
    CommandResult run(std::string_view name, std::vector<std::string> args) {
        for (const auto& c : platformCommands())
            if (c.name == name) return c.run(*platform, args);
        return {false, "no such command"};
    }
    // Returns a fixed text for an unknown name, which EveryDumpAndCommandTheScriptsNameExists
    // checks against.
    std::string dump(std::string_view name) {
        for (const auto& d : platformDumps())
            if (d.name == name) return d.run(*platform);
        return "no such dump";
    }
};

TEST_F(ScriptCommands, DumpAndOpenNotifications) {
    auto& n = platform->notifications();
    // Fires a day after `start`: 1767225600 + 86400 = 1767312000.
    ASSERT_TRUE(n.schedule(86400, "Chi \"crede\"\nvince", {{"myType", 3}, {"id", "17"}}));
    ASSERT_TRUE(n.schedule(0, "Adesso", {}));
    // Listed by fire time, not by order of scheduling, so "Adesso" with its delay of 0 comes
    // first. Quotes and line breaks are escaped, which keeps each notification on one line.
    EXPECT_EQ(dump("notifications"),
              "notifications: 2, limit none\n"
              "1. fire 1767225600 (2026-01-01 00:00:00, due) alert \"Adesso\" data {}\n"
              "2. fire 1767312000 (2026-01-02 00:00:00, in 86400 s) alert \"Chi \\\"crede\\\"\\nvince\" data "
              "{id=\"17\", myType=3}\n");

    std::vector<OpenedNotification> opened;
    n.setOpenedHandler([&](const OpenedNotification& o) { opened.push_back(o); });
    // Two are pending, so 3 is out of range, and "asleep" below is not an application state.
    // Neither refusal may reach the handler or use up a notification.
    EXPECT_FALSE(run("open-notification", {"3"}).ok);
    EXPECT_FALSE(run("open-notification", {"1", "asleep"}).ok);
    EXPECT_TRUE(opened.empty());

    // "next" picks the soonest one. With no state given, the app is told it was Inactive.
    const auto result = run("open-notification", {"next"});
    ASSERT_TRUE(result.ok) << result.output;
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].alert, "Adesso");
    EXPECT_EQ(opened[0].applicationState, ApplicationState::Inactive);

    // Opening "Adesso" removed it, so the list is numbered afresh and the former 2 is now 1.
    ASSERT_TRUE(run("open-notification", {"1", "active"}).ok);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].applicationState, ApplicationState::Active);
    EXPECT_EQ(textField(opened[1].data, "id"), "17");
    EXPECT_EQ(dump("notifications"), "notifications: 0, limit none\n");
}

TEST_F(ScriptCommands, AlertPressesTheShownAlert) {
    std::vector<int> answers;
    platform->alerts().show({"Notifiche :(", "Conferma di voler interrompere le notifiche.", {"OK", "ANNULLA"}},
                            [&](int b) { answers.push_back(b); });
    // Waits behind the first alert. Its empty callback checks that a press copes with having
    // nobody to tell.
    platform->alerts().show({"Velmora", "Sei sicuro di voler uscire?", {"Sì", "No"}}, {});
    EXPECT_EQ(
        dump("alerts"),
        "alert: title \"Notifiche :(\" message \"Conferma di voler interrompere le notifiche.\" buttons 1 \"OK\", "
        "2 \"ANNULLA\"\n"
        "alerts queued: 1\n"
        "1. title \"Velmora\" message \"Sei sicuro di voler uscire?\" buttons 1 \"Sì\", 2 \"No\"\n");

    // The shown alert has two buttons, so 3 is refused, as is a word in place of a number. The
    // alert stays up after both.
    EXPECT_FALSE(run("alert", {"3"}).ok);
    EXPECT_FALSE(run("alert", {"due"}).ok);
    EXPECT_TRUE(answers.empty());
    // Buttons count from 1, and the callback gets that same number: 2 is "ANNULLA", so `answers`
    // holds 2.
    const auto pressed = run("alert", {"2"});
    ASSERT_TRUE(pressed.ok);
    EXPECT_EQ(pressed.output, "pressed 2 \"ANNULLA\" of \"Notifiche :(\"\n");
    EXPECT_EQ(answers, std::vector<int>{2});
    // The first alert left when it was pressed, so this press lands on the one that was queued.
    ASSERT_TRUE(run("alert", {"1"}).ok);
    EXPECT_EQ(dump("alerts"), "alert: none\n");
    // The same argument is refused once no alert is shown.
    EXPECT_FALSE(run("alert", {"1"}).ok);
}

// The user's answer to the notification permission is the device's: it outlives the run.
TEST_F(ScriptCommands, GrantAndDenyLastAcrossLaunches) {
    const std::string permission(postNotificationsPermission);
    EXPECT_EQ(platform->permissions().androidApiLevel(), 33);
    EXPECT_FALSE(platform->permissions().isGranted(permission));  // API 33: not granted at install
    ASSERT_TRUE(run("grant", {permission}).ok);
    EXPECT_TRUE(platform->permissions().isGranted(permission));

    // Ends the first run before the second opens the same data folder, so the grant has to come
    // from what was stored.
    platform.reset();
    platform = launch("android-phone");
    EXPECT_TRUE(platform->permissions().isGranted(permission));

    // The answer to a request reaches the app later, between frames, as from a system dialog.
    std::optional<bool> answer;
    // Already granted, so no question is needed, yet the callback does not run inside request();
    // it waits for deliver().
    platform->permissions().request(permission, PermissionUrgency::Low, [&](bool g) { answer = g; });
    EXPECT_FALSE(answer);
    platform->deferred().deliver();
    EXPECT_EQ(answer, true);

    // A later answer replaces the stored one.
    ASSERT_TRUE(run("deny", {permission}).ok);
    EXPECT_FALSE(platform->permissions().isGranted(permission));
    EXPECT_FALSE(run("grant", {}).ok);
}

// A permission never answered is asked for with the system's question; the answer is kept.
TEST_F(ScriptCommands, RequestAsksTheUserOnceThenRemembers) {
    const std::string permission(postNotificationsPermission);
    std::vector<bool> answers;
    platform->permissions().request(permission, PermissionUrgency::Normal, [&](bool g) { answers.push_back(g); });
    // ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(platform->alerts().shown(), nullptr);
    EXPECT_EQ(platform->alerts().shown()->title, "Consentire a Velmora di inviarti notifiche?");
    // Button 2 is the one that grants. This answer arrives with the press itself, without
    // deliver().
    ASSERT_TRUE(run("alert", {"2"}).ok);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(platform->permissions().isGranted(permission));

    platform->permissions().request(permission, PermissionUrgency::Normal, [&](bool g) { answers.push_back(g); });
    EXPECT_EQ(platform->alerts().shown(), nullptr) << "answered once: no second question";
    // A remembered answer is queued, so the second `true` appears after this call.
    platform->deferred().deliver();
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

// On the older profile the permission counts as granted until the user denies it, and the denial
// then wins. The two profiles use separate databases, so that denial cannot reach the second.
TEST(DesktopPermissionsAtInstall, OlderAndroidNeedsNoNotificationPermission) {
    testkit::ScratchDir dir;
    ManualWallClock clock(start, 0);
    Deferred deferred;
    DesktopPermissions old(dir.path / "a.db", *findDeviceProfile("android-old"), deferred, clock, {});
    EXPECT_TRUE(old.isGranted(postNotificationsPermission));
    old.deny(postNotificationsPermission);
    EXPECT_FALSE(old.isGranted(postNotificationsPermission));

    DesktopPermissions iphone(dir.path / "b.db", *findDeviceProfile("iphone"), deferred, clock, {});
    EXPECT_EQ(iphone.androidApiLevel(), std::nullopt);
    EXPECT_TRUE(iphone.granted().empty());
}

TEST_F(ScriptCommands, ServiceDumps) {
    EXPECT_EQ(dump("clipboard"), "clipboard: empty\n");
    platform->clipboard().setText("Frase~Autore");
    EXPECT_EQ(dump("clipboard"), "clipboard: \"Frase~Autore\"\n");

    auto& share = platform->share();
    EXPECT_TRUE(share.canShow(ShareMode::Social));
    EXPECT_FALSE(share.canShow(ShareMode::Sms));
    ASSERT_TRUE(share.canShow(ShareMode::Mail));
    ShareRequest social;
    social.message = "Consiglia Velmora";
    social.links = {"https://x/?id=a"};
    EXPECT_TRUE(share.show(ShareMode::Social, social));
    ShareRequest mail;
    mail.subject = "Raccolta di Velmora";
    mail.body = "a b";
    EXPECT_TRUE(share.show(ShareMode::Mail, mail));
    // From here the share modes report themselves unavailable and show() returns false. The failed
    // attempt is still recorded, which is why the dump counts 3.
    share.setFails(true);
    EXPECT_FALSE(share.canShow(ShareMode::Social));
    EXPECT_FALSE(share.canShow(ShareMode::Mail));
    EXPECT_FALSE(share.show(ShareMode::Social, social));
    EXPECT_EQ(dump("shares"),
              "shares: 3\n"
              "1. social shown message \"Consiglia Velmora\" links [\"https://x/?id=a\"] sheet open\n"
              "2. mail shown subject \"Raccolta di Velmora\" body \"a b\" via "
              "\"mailto:?subject=Raccolta%20di%20Velmora&body=a%20b\"\n"
              "3. social not shown message \"Consiglia Velmora\" links [\"https://x/?id=a\"]\n");
    // The sheet of the first social share is still open; the failed one put none behind it.
    EXPECT_EQ(dump("sheet"),
              "sheet: share message \"Consiglia Velmora\" link \"https://x/?id=a\" buttons \"Copia\", \"Messaggi\", "
              "\"Email\", \"Altro…\", \"Annulla\"\nsheets waiting: 0\n");
    // Closes the share sheet, so that "Chiudi" below is pressed on the sheet of the opened
    // address.
    ASSERT_TRUE(platform->sheets().choose("Annulla"));

    EXPECT_TRUE(platform->url().open("https://example.org/privacy"));
    // An empty address fails but is listed all the same, with nothing after "failed ". The pick
    // below is still noted on entry 1, whose sheet is open.
    EXPECT_FALSE(platform->url().open(""));
    ASSERT_TRUE(platform->sheets().choose("Chiudi"));
    EXPECT_EQ(dump("urls"), "urls: 2\n1. opened https://example.org/privacy picked \"Chiudi\"\n2. failed \n");
    EXPECT_TRUE(platform->store().openAppPage("https://www.amazon.com/gp/product/B0"));
    EXPECT_EQ(dump("store"),
              "store: 1, available\n1. app page shown address \"https://www.amazon.com/gp/product/B0\" sheet open\n");

    const fs::path card = dir.path / "card.PNG";
    // Any bytes will do: the gallery copies them without decoding an image. The copy's name comes
    // from the clock, and its extension is in lower case.
    ASSERT_TRUE(writeFileAtomically(card, "png bytes"));
    ASSERT_TRUE(platform->gallery().saveImage(card));
    ASSERT_TRUE(platform->gallery().saveImage(card));  // same second: a second file, not a replaced one
    EXPECT_FALSE(platform->gallery().saveImage(dir.path / "missing.png"));
    // The install's own gallery, in its data folder.
    const fs::path gallery = dir.path / "data" / "gallery";
    const fs::path first = gallery / "Velmora_20260101_000000.png";
    const fs::path second = gallery / "Velmora_20260101_000000_2.png";
    EXPECT_EQ(readWholeFile(first), "png bytes");
    EXPECT_EQ(readWholeFile(second), "png bytes");
    // A failed save is counted too and shows the source path, as there is no copy to name.
    EXPECT_EQ(dump("gallery"), "gallery: 3\nfolder: " + gallery.string() + "\n1. saved " + first.string() + " from " +
                                   card.string() + "\n2. saved " +
                                   second.string() + " from " + card.string() + "\n3. failed " +
                                   (dir.path / "missing.png").string() + "\n");
}

// Guards the names scripts rely on: renaming a command or dump makes the lookup fall through to
// the "no such" text.
TEST_F(ScriptCommands, EveryDumpAndCommandTheScriptsNameExists) {
    for (const char* name : {"notifications", "alerts", "clipboard", "shares", "urls", "gallery", "store", "sheet"})
        EXPECT_NE(dump(name), "no such dump") << name;
    for (const char* name : {"grant", "deny", "alert", "open-notification", "sheet", "share-fails", "store-unavailable"}) {
        const auto result = run(name, {});
        EXPECT_NE(result.output, "no such command") << name;
        EXPECT_FALSE(result.ok) << name;  // each refuses a missing argument
    }
}

// Checks two device profiles in turn, the second launched on the first one's data folder. The
// streamed lines.front() is evaluated only on failure, when there is a line to show.
TEST_F(ScriptCommands, WhatTheDeviceReports) {
    auto& s = platform->system();
    EXPECT_EQ(s.platformName(), "android");
    EXPECT_EQ(s.targetStore(), "google");
    EXPECT_FALSE(s.isSimulator());
    EXPECT_FALSE(s.packageName().empty());
    EXPECT_FALSE(s.appVersion().empty());
    platform.reset();
    platform = launch("iphone");
    EXPECT_EQ(platform->system().platformName(), "ios");
    EXPECT_EQ(platform->system().packageName(), "");
    EXPECT_EQ(platform->notifications().pendingLimit(), iosPendingLimit);
    EXPECT_TRUE(console.lines.empty()) << console.lines.front();
}

}  // namespace
}  // namespace platform::desktop
