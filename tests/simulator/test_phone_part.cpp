// The simulator playing the phone's part around the whole app: the share sheet, the store's
// pages and the browser answer the app as a phone's would, its failures stay reachable, the
// frame is drawn per profile, and ending the app from its own menu in the window saves.
#include "engine/inspect.h"
#include "platform/desktop/desktop_preferences.h"
#include "platform/wall_clock.h"
#include "services/scene_names.h"
#include "simulator/script/engine_commands.h"
#include "simulator/script/interpreter.h"
#include "simulator/system_ui/phone_frame.h"
#include "simulator/system_ui/sheet_panel.h"
#include "engine/image_io.h"
#include "engine/text.h"
#include "platform/desktop/desktop_platform.h"
#include "tests/support/headless_app.h"
#include "simulator/velmora_launch.h"
#include "simulator/run_log.h"
#include "simulator/window_keys.h"
#include "tests/support/temp_dir.h"
#include "tests/simulator/phone.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <fstream>
#include <iterator>
#include <sstream>

namespace simulator {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Prefix for scripts that start on a fresh phone. The first wait outlasts the startup, since the
// button belongs to the home screen; the second gives the menu time to open. It ends in a newline
// so that a test can append its own commands directly.
constexpr const char* openMenu = "wait 3600\ntap @appbar right more_vert\nwait 400\n";

// Both scripts run on one phone, and state carries over between runs: the sheet opened by the
// first is still up when the second taps Copia.
TEST(PhonePart, TheShareSheetShowsWhatIsSharedAndCopiaReachesTheClipboard) {
    Phone phone;
    ASSERT_TRUE(phone.ok());
    EXPECT_THAT(phone.run(std::string(openMenu) + "tap @appbar menu item share\nwait 400\ndump sheet\n"),
                HasSubstr("sheet: share message \"Consiglia Velmora\" link \"https://play.google.com/store/apps/details?id="));
    // The sheet is dumped again after the pick, because a sheet that recorded the answer but
    // stayed open would otherwise pass.
    const std::string after = phone.run("tap @share Copia\nwait 50\ndump shares\ndump clipboard\ndump sheet\ndump alerts\n");
    EXPECT_THAT(after, HasSubstr("1. social shown message \"Consiglia Velmora\""));
    EXPECT_THAT(after, HasSubstr("picked \"Copia\""));
    EXPECT_THAT(after, HasSubstr("clipboard: \"Consiglia Velmora\\nhttps://play.google.com/"));
    EXPECT_THAT(after, HasSubstr("sheet: none"));
    EXPECT_THAT(after, HasSubstr("alert: none"));  // shared: the app shows nothing of its own
}

// A run on a data folder is one phone: the card it saves goes to that install's gallery, never
// to the desktop user's pictures folder; a gallery that cannot take it says so on the screen.
TEST(PhonePart, TheSavedCardGoesToTheInstallsOwnGallery) {
    // The home folder is redirected before the phone is built, so that a card written to a
    // pictures folder under HOME would land in here, where the last check of the first half looks
    // for it.
    testsupport::TempDir home;
    ::setenv("HOME", home.path().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home.path() / ".config").c_str(), 1);
    Phone phone;
    ASSERT_TRUE(phone.ok());
    const auto gallery = phone.dataDir() / "gallery";
    // The script goes from the home screen to the quotes and saves one card. The folder line and
    // the start of the file's path are then matched as one piece, which also fixes their order in
    // the dump.
    const std::string out =
        phone.run("wait 3600\ntap \"Tutte le frasi\"\nwait 600\ntap @save\nwait 500\ndump gallery\ndump texts\n");
    EXPECT_THAT(out, HasSubstr("gallery: 1\nfolder: " + gallery.string() + "\n1. saved " + gallery.string() + "/Velmora_"));
    EXPECT_THAT(out, HasSubstr("Immagine salvata nella galleria"));
    // The empty braces are the end iterator, so this counts the folder's entries. Exactly one
    // means that no second copy or leftover lies beside the card.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(gallery), {}), 1);
    EXPECT_FALSE(std::filesystem::exists(home.path() / "Pictures"));

    // The gallery's folder cannot be made (a file stands in its place): the notice says so.
    std::filesystem::remove_all(gallery);
    // The unnamed stream is closed at the end of this statement, so the file is already in place
    // when the script runs. A directory cannot be created under a name that a regular file holds.
    std::ofstream(gallery.string()) << "in the way";
    // The phone is still on the viewer, so only the save is repeated. The long wait comes first
    // because the notice of the earlier success must be gone from the texts, or the last check
    // here would find it. The new entry is number 2, as the record runs on across scripts.
    const std::string failed = phone.run("wait 3000\ntap @save\nwait 500\ndump gallery\ndump texts\n");
    EXPECT_THAT(failed, HasSubstr("2. failed "));
    EXPECT_THAT(failed, HasSubstr("Impossibile salvare l'immagine"));
    EXPECT_THAT(failed, Not(HasSubstr("Immagine salvata nella galleria")));
}

// Back is answered by the topmost layer. With the sheet up it counts as picking Annulla, and the
// key must stop there: passed on, it would bring up the app's own question.
TEST(PhonePart, TheBackKeyCancelsTheShareSheetWithoutReachingTheApp) {
    Phone phone;
    ASSERT_TRUE(phone.ok());
    const std::string out =
        phone.run(std::string(openMenu) + "tap @appbar menu item share\nwait 400\nkey back\nwait 50\ndump shares\ndump alerts\n");
    EXPECT_THAT(out, HasSubstr("picked \"Annulla\""));
    EXPECT_THAT(out, HasSubstr("alert: none"));  // not the app's exit question
}

TEST(PhonePart, WhenSharingFailsTheAppsAlertIsShown) {
    // Only the named option changes and the others keep their defaults. The failure comes instead
    // of a sheet, so the script has nothing to dismiss before it looks at the alert.
    Phone phone("android-phone", {.shareFails = true});
    ASSERT_TRUE(phone.ok());
    const std::string out = phone.run(std::string(openMenu) + "tap @appbar menu item share\nwait 400\ndump sheet\ndump alerts\n");
    EXPECT_THAT(out, HasSubstr("sheet: none"));
    EXPECT_THAT(out, HasSubstr("alert: title \"Impossibile inviare il tuo messaggio.\" message \"Configura il tuo account"));
}

TEST(PhonePart, TheRatingPageTakesStarsAndInviaOnAGoogleBuild) {
    Phone phone;
    ASSERT_TRUE(phone.ok());
    // Invia is tapped twice on purpose, before and after choosing three stars. If the first tap
    // had been accepted, the page would have closed with no stars and the record would not read
    // "stars 3".
    const std::string out = phone.run(std::string(openMenu) +
                                      "tap @appbar menu item rate\nwait 400\ntap @rating Invia\ntap @rating star 3\n"
                                      "tap @rating Invia\nwait 50\ndump store\ndump vars\n");
    EXPECT_THAT(out, HasSubstr("1. rating page shown"));
    EXPECT_THAT(out, HasSubstr("picked \"Invia\" stars 3"));  // the first Invia, without a star, did nothing
    // This proves only that the stored value moved away from its initial "0", not what it became.
    EXPECT_THAT(out, Not(HasSubstr("rate=\"0\"")));
}

TEST(PhonePart, AnUnavailableStoreLeavesRateAsItWas) {
    // The counterpart of the test above: the same menu item is tapped, but no page opens, and the
    // variable must still hold its initial "0" afterwards.
    Phone phone("android-phone", {.storeUnavailable = true});
    ASSERT_TRUE(phone.ok());
    const std::string out = phone.run(std::string(openMenu) + "tap @appbar menu item rate\nwait 400\ndump sheet\ndump vars\n");
    EXPECT_THAT(out, HasSubstr("sheet: none"));
    EXPECT_THAT(out, HasSubstr("rate=\"0\""));
}

TEST(PhonePart, TheReviewPromptOfAnAppleBuildSetsRateOnceReady) {
    Phone phone("iphone");
    ASSERT_TRUE(phone.ok());
    // The variables are dumped in a run of their own to have the value before the request. That
    // run already waits out the startup, so the next script opens the menu without the shared
    // prefix.
    const std::string before = phone.run("wait 3600\ndump vars\n");
    const std::string out = phone.run(
        "tap @appbar right more_vert\nwait 400\ntap @appbar menu item rate\nwait 400\ndump sheet\n"
        "tap @review star 5\ntap @review Invia\nwait 50\ndump store\ndump vars\n");
    EXPECT_THAT(out, HasSubstr("sheet: review stars 0 buttons \"Invia\", \"Non ora\""));
    EXPECT_THAT(out, HasSubstr("1. review shown picked \"Invia\" stars 5"));
    // "rate" went from "0" to the time of the request, in seconds, once the review was ready.
    EXPECT_THAT(before, HasSubstr("rate=\"0\""));
    // The offset of 6 skips the characters of rate=" and lands on the first digit; atoll then
    // stops at the closing quote. The bound is a Unix time in late 2023, so a plain flag such as
    // "1" fails while any current time in seconds passes.
    const auto at = out.find("rate=\"");
    ASSERT_NE(at, std::string::npos);
    EXPECT_GT(std::atoll(out.c_str() + at + 6), 1700000000);
}

TEST(PhonePart, PrivacyOpensInTheBrowserSheet) {
    Phone phone;
    ASSERT_TRUE(phone.ok());
    // The sheet has to be dumped before Chiudi closes it, and the addresses after, because the
    // record includes the button that was picked.
    const std::string out = phone.run(std::string(openMenu) +
                                      "tap @appbar menu item privacy\nwait 400\ndump sheet\ntap @browser Chiudi\ndump urls\n");
    EXPECT_THAT(out, HasSubstr("sheet: browser address \"https://velmora.example/privacy\""));
    EXPECT_THAT(out, HasSubstr("1. opened https://velmora.example/privacy picked \"Chiudi\""));
    EXPECT_THAT(out, Not(HasSubstr("handed to the desktop")));
}

TEST(PhonePart, AGameOpensItsStorePageOrTheAppsOops) {
    // Each pass builds its own phone, since records and open sheets would otherwise carry over
    // from one case to the next.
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
            // The popup from the script above is still open, so this second run can tap its button
            // straight away.
            EXPECT_THAT(phone.run("tap @store Installa\ndump store\n"), HasSubstr("store popup shown package "
                                                                                   "\"com.velmora.games.scacchi\" picked \"Installa\""));
        }
    }
}

// What of the frame is drawn: "notch", "home indicator", "status bar" in the display tree.
std::string frameParts(Phone& phone) {
    // Names are tried in a fixed order and joined with commas, so a case can compare one string:
    // an iphone at home gives "status bar,notch,home indicator". Only visible objects count, so a
    // part that exists but is hidden is left out, and no parts at all give an empty string.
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
    // The case without a frame uses the iphone because that profile draws the most parts, which
    // makes an empty result tell the most.
    for (const Case c : {Case{"android-phone", false, "", "status bar"},
                         Case{"iphone", false, "notch,home indicator", "status bar,notch,home indicator"},
                         Case{"tablet", false, "", "status bar"}, Case{"iphone", true, "", ""}}) {
        SCOPED_TRACE(std::string(c.device) + (c.noFrame ? " --no-frame" : ""));
        Phone phone(c.device, {.noFrame = c.noFrame});
        ASSERT_TRUE(phone.ok());
        // The two waits add up to 3600, the startup time used by the other tests. The first look
        // at 500 falls within the startup, the second after it.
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
    // Months count from 1 and the table from 0, so December, 12, reads entry 11, "dic".
    EXPECT_THAT(texts, HasSubstr(std::to_string(now.day) + " " + months[now.month - 1]));
}

TEST(PhonePart, EndingTheAppFromItsMenuInTheWindowSavesTheSettings) {
    // The driver has to be chosen before the phone opens its window. Where even the dummy display
    // gives no window the test is skipped rather than failed, as nothing about the app has been
    // learned.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Phone phone("android-phone", {}, engine::DisplayMode::Window);
    if (!phone.ok()) GTEST_SKIP() << "no window on SDL's dummy display here";
    engine::Runtime& rt = phone.runtime();
    // The user's taps, at the times a user would make them, into the real-time loop.
    const auto tapOn = [&rt](const std::string& name) {
        // The object is looked up when the timer fires, not when it is scheduled, because the menu
        // item does not exist until the first tap has opened the menu. If the name is not found,
        // no touch is sent and the loop simply goes on.
        auto o = engine::findVisibleByName(rt.stage(), name);
        if (!o) return;
        // Began and Ended at the same point make a tap; the centre of the bounds is inside the
        // object wherever the layout puts it.
        const auto at = o->contentBounds().center();
        rt.postTouch(engine::TouchPhase::Began, at.x, at.y);
        rt.postTouch(engine::TouchPhase::Ended, at.x, at.y);
    };
    // The timers are set before run(), which keeps control until the app quits. The 500 between
    // the two taps is the time the menu has to open.
    rt.timers().performWithDelay(3600, [&](const engine::TimerEvent&) { tapOn("appbar right more_vert"); });
    rt.timers().performWithDelay(4100, [&](const engine::TimerEvent&) { tapOn("appbar menu item exit"); });
    rt.timers().performWithDelay(9000, [&](const engine::TimerEvent&) { rt.requestQuit(); });  // a safety net
    rt.run();
    // The phone is ended before its preferences are opened a second time below, so that the exit
    // handler has already written its values.
    phone.end();

    platform::SystemWallClock clock;
    platform::desktop::DesktopPreferences stored(phone.dataDir() / "preferences.db", clock, {});
    // The home screen counted its build in memory (0 to 1); only the exit handler stores that.
    EXPECT_EQ(stored.number("app", "contadorDeVersion"), 1);
}

// Ctrl+S on a fresh install: the folder is made, the picture saved, and the phone's status bar
// shows where for a moment; the next screenshot does not carry that line.
TEST(WindowKeys, CtrlSMakesTheFolderAndShowsTheSavedFile) {
    for (const char* device : {"android-phone", "iphone", "tablet"}) {
        SCOPED_TRACE(device);
        Phone phone(device);
        ASSERT_TRUE(phone.ok());
        const auto dir = phone.dataDir() / "screenshots";
        // A missing folder is required here, or the checks below could not show that the key press
        // created it.
        ASSERT_FALSE(std::filesystem::exists(dir));
        EXPECT_EQ(phone.run("wait 3600\nkey ctrl+s\nwait 50\n"), "");
        // This must be an ASSERT: the next lines dereference the iterator, which an empty folder
        // would make equal to the end.
        ASSERT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
        const auto file = std::filesystem::directory_iterator(dir)->path();
        EXPECT_TRUE(engine::imageFileSize(file));
        auto line = engine::findVisibleByName(phone.runtime().stage(), "phone frame line text");
        ASSERT_TRUE(line);
        // The raw pointer stays valid because the shared pointer it came from lives to the end of
        // the pass.
        const auto* text = dynamic_cast<const engine::Text*>(line.get());
        ASSERT_TRUE(text);
        EXPECT_THAT(text->text(), HasSubstr("Screenshot salvato: "));
        EXPECT_THAT(text->text(), HasSubstr(".png"));
        // Wholly on the screen, within the status bar's height: over the frame, not the app.
        const auto box = line->contentBounds();
        const auto& area = phone.runtime().content();
        EXPECT_GE(box.left, area.originX);
        EXPECT_LE(box.right, area.originX + area.actualWidth);
        // The limit is the larger of the reported bar height and a bar of 24 density-independent
        // units. Times density gives device pixels, and divided by scale gives content units:
        // density 2 and scale 4 make 12. The second term matters where the reported height is 0,
        // and the tiny addend absorbs rounding.
        EXPECT_LE(box.bottom, area.originY + std::max(area.statusBarHeight, 24 * phone.runtime().device().density / area.scale) + 1e-6);
        // The line is temporary, so after this further wait it has to be off the display tree's
        // visible objects again.
        EXPECT_EQ(phone.run("wait 2600\n"), "");
        EXPECT_FALSE(engine::findVisibleByName(phone.runtime().stage(), "phone frame line text"));
    }
}

TEST(WindowKeys, ACtrlSThatCannotSaveSaysSo) {
    Phone phone;
    ASSERT_TRUE(phone.ok());
    // The file takes the folder's name once the data folder exists and before the key is pressed,
    // so the folder for the screenshot cannot be made.
    std::ofstream((phone.dataDir() / "screenshots").string()) << "in the way";
    EXPECT_EQ(phone.run("wait 3600\nkey ctrl+s\nwait 50\n"), "");
    auto line = engine::findVisibleByName(phone.runtime().stage(), "phone frame line text");
    ASSERT_TRUE(line);
    EXPECT_THAT(dynamic_cast<const engine::Text*>(line.get())->text(), HasSubstr("Screenshot non salvato"));
}

TEST(WindowKeys, CtrlQEndsTheAppAsClosingTheWindowDoes) {
    Phone phone;
    ASSERT_TRUE(phone.ok());
    phone.run("wait 3600\nkey ctrl+q\n");
    // The key only asks for the end. The write checked below is done when end() carries the exit
    // through.
    EXPECT_TRUE(phone.runtime().quitRequested());
    phone.end();
    platform::SystemWallClock clock;
    platform::desktop::DesktopPreferences stored(phone.dataDir() / "preferences.db", clock, {});
    EXPECT_EQ(stored.number("app", "contadorDeVersion"), 1);  // written by the exit handler only
}

// A run prints what a person needs; the app's diagnostic lines (hundreds of them in a few
// minutes of use) go to the run's log in the data folder, and to standard error with --verbose.
TEST(RunLog, DiagnosticsGoToTheDataFolderAndToStandardErrorOnlyWhenVerbose) {
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "verbose" : "quiet");
        ::testing::internal::CaptureStderr();
        // Declared outside the inner block because the phone, and with it the path to its data
        // folder, is in scope only there, while the checks come after it.
        std::string log;
        {
            Phone phone("android-phone", {.verbose = verbose});
            ASSERT_TRUE(phone.ok());
            phone.run("wait 3600\ntap \"Tutte le frasi\"\nwait 600\ntap @next\nwait 100\n");
            // The log is read only after the run has ended, so lines still held in a buffer are
            // not missed.
            phone.end();
            std::ifstream in(phone.dataDir() / runLogName);
            log.assign(std::istreambuf_iterator<char>(in), {});
            // The mask keeps just the permission bits, which must be exactly 0600: the owner reads
            // and writes, group and others get nothing.
            EXPECT_EQ(std::filesystem::status(phone.dataDir() / runLogName).permissions() & std::filesystem::perms::all,
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        }
        // Taken after the phone has gone out of scope, so whatever it prints while shutting down
        // is captured too. The log must hold the lines in both passes; only the printed copy
        // depends on the option.
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_THAT(log, HasSubstr("showquote: AcomodaQuote\n"));
        EXPECT_THAT(log, HasSubstr("copyFile: "));
        if (verbose) {
            EXPECT_THAT(printed, HasSubstr("showquote: AcomodaQuote"));
        } else {
            EXPECT_THAT(printed, Not(HasSubstr("showquote:")));
            EXPECT_THAT(printed, Not(HasSubstr("copyFile:")));
        }
    }
}

// Opening a log moves the one before it to a second name. The text written without a newline reads
// back with one, and the text that already ends in one gains no other, so each write ends in a
// single newline.
TEST(RunLog, TheRunBeforeIsKeptBesideAndALinkInItsPlaceIsNotFollowed) {
    testsupport::TempDir dir;
    {
        RunLog first(dir.path());
        first.write("first run");
    }
    {
        RunLog second(dir.path());
        second.write("second run\n");
        // The file is read while this log is still open, so its contents have to be pushed out
        // first.
        second.flush();
        std::ifstream now(dir.path() / runLogName), before(dir.path() / previousRunLogName);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(now), {}), "second run\n");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(before), {}), "first run\n");
    }
    // The name must be free, as creating a link over an existing entry fails.
    std::filesystem::remove(dir.path() / runLogName);
    // Nothing exists at the target. Opening the log through the link would create it, so its
    // absence at the end shows that the link was not followed. Writing to and flushing the
    // unopened log must be harmless.
    const auto target = dir.path() / "elsewhere";
    std::filesystem::create_symlink(target, dir.path() / runLogName);
    RunLog linked(dir.path());
    linked.write("never there");
    linked.flush();
    EXPECT_FALSE(linked.isOpen());
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST(WindowKeys, PathsUnderTheHomeFolderAreShownFromTilde) {
    // The home folder may come with or without a trailing slash, and it has to match whole path
    // components: /home/adam only shares letters with /home/ada and is left alone. A null or empty
    // home leaves the path as it is.
    EXPECT_EQ(homeRelative("/home/ada/.local/share/velmora/x.png", "/home/ada"), "~/.local/share/velmora/x.png");
    EXPECT_EQ(homeRelative("/home/ada/x.png", "/home/ada/"), "~/x.png");
    EXPECT_EQ(homeRelative("/home/adam/x.png", "/home/ada"), "/home/adam/x.png");
    EXPECT_EQ(homeRelative("/tmp/x.png", nullptr), "/tmp/x.png");
    EXPECT_EQ(homeRelative("/tmp/x.png", ""), "/tmp/x.png");
}

// The README's lists of control names, per screen, as a script would tap them: each paragraph
// "`dump screen` on the <screen>" whose sentence "Its controls are ..." names them in backticks.
// "N" stands for a number (1 is tried), "a|b" at the end of a name for each of its words.
std::map<std::string, std::vector<std::string>> readmeControls() {
    std::ifstream in(std::filesystem::path(VELMORA_TEST_RESOURCE_DIR) / "README.md");
    const std::string readme(std::istreambuf_iterator<char>(in), {});
    const std::map<std::string, std::string> screens = {
        {"home screen", services::homeScene}, {"search screen", services::searchScene},
        {"viewer", services::viewerScene},    {"reminder screen", services::reminderScene}};
    std::map<std::string, std::vector<std::string>> out;
    std::size_t at = 0;
    const std::string lead = "`dump screen` on the ";
    while ((at = readme.find(lead, at)) != std::string::npos) {
        // A paragraph ends at a blank line. For the last one find gives npos, the largest value,
        // and min turns that into the end of the text.
        const std::size_t end = std::min(readme.find("\n\n", at), readme.size());
        std::string paragraph = readme.substr(at, end - at);
        at = end;
        // Line breaks become spaces so that a phrase wrapped over two lines of the README is still
        // found.
        std::replace(paragraph.begin(), paragraph.end(), '\n', ' ');
        std::string scene;
        for (const auto& [words, name] : screens)
            if (paragraph.compare(lead.size(), words.size() + 1, words + ":") == 0) scene = name;
        const std::size_t list = paragraph.find("Its controls are ");
        // Paragraphs about another screen, or without the sentence, are passed over. The search
        // position has already moved to the paragraph's end, so the loop still advances.
        if (scene.empty() || list == std::string::npos) continue;
        std::string names = paragraph.substr(list);
        // The list stops at the first full stop followed by a space, which keeps backticked words
        // of later sentences out. If there is none, the rest of the paragraph is taken.
        if (const auto dot = names.find(". "); dot != std::string::npos) names.resize(dot);
        // Backticks are taken in pairs: the name lies between them, and the search goes on after
        // the closing one.
        for (std::size_t open = names.find('`'); open != std::string::npos; open = names.find('`', open)) {
            const std::size_t close = names.find('`', open + 1);
            std::string name = names.substr(open + 1, close - open - 1);
            open = close + 1;
            if (name.size() > 2 && name.ends_with(" N")) name.replace(name.size() - 1, 1, "1");
            // Only the last word can hold alternatives. For example "appbar item a|b" splits into
            // the stem "appbar item " and "a|b"; the loop adds "appbar item a", and the push after
            // it adds "appbar item b". A name without a bar skips the loop and is added once.
            const std::size_t space = name.rfind(' ');
            const std::string stem = space == std::string::npos ? "" : name.substr(0, space + 1);
            std::string words = name.substr(stem.size());
            for (std::size_t bar; (bar = words.find('|')) != std::string::npos; words.erase(0, bar + 1))
                out[scene].push_back(stem + words.substr(0, bar));
            out[scene].push_back(stem + words);
        }
    }
    return out;
}

// Searches depth first below the given object, whose own name is not compared. Visibility is
// ignored, unlike in the lookups above, so a control that is hidden or scrolled away still counts
// as present. An object that is not a group has no children to search and gives null.
std::shared_ptr<engine::DisplayObject> findIn(const engine::DisplayObject& object, const std::string& name) {
    const auto* group = dynamic_cast<const engine::Group*>(&object);
    if (!group) return nullptr;
    for (const auto& child : group->children()) {
        if (child->name() == name) return child;
        if (auto found = findIn(*child, name)) return found;
    }
    return nullptr;
}

TEST(Readme, EveryControlNameItListsIsOnItsScreen) {
    const auto listed = readmeControls();
    // Each list read to its end.
    for (const auto& [scene, last] : {std::pair{services::homeScene, "theme close"}, std::pair{services::searchScene, "next"},
                                      std::pair{services::viewerScene, "appbar menu item games"},
                                      std::pair{services::reminderScene, "wheelPeriod"}}) {
        // Must stop the test here, since at() would throw for a scene with no list. Comparing the
        // last name shows that parsing did not break off early, so a README list that gets a new
        // last entry needs the expected name changed too.
        ASSERT_TRUE(listed.count(scene)) << "the README lists no controls for " << scene;
        EXPECT_EQ(listed.at(scene).back(), last) << scene;
    }

    Phone phone;
    ASSERT_TRUE(phone.ok());
    const auto check = [&](const char* scene) {
        SCOPED_TRACE(scene);
        // Checked first so that names are not looked up in the wrong screen. A failed ASSERT in a
        // lambda leaves only the lambda, and the later screens are still visited.
        ASSERT_EQ(phone.runtime().scenes().currentName(), scene);
        const auto& view = phone.runtime().scenes().find(scene)->view();
        for (const auto& name : listed.at(scene)) EXPECT_TRUE(findIn(view, name)) << "no control named " << name;
    };
    // Each screen in the state where all of its controls exist.
    EXPECT_EQ(phone.run("wait 3600\ntap @appbar right palette touch\nwait 600\n"), "");
    check(services::homeScene);
    // The scripts form one journey and cannot be reordered: the palette opened above is closed, a
    // search is submitted and paged on twice, a result row then opens the viewer, and the viewer's
    // notification button leads to the reminder screen.
    EXPECT_EQ(phone.run("tap @theme close\nwait 600\ntap \"Ricerca\"\nwait 600\ntap @field\ntype a\nsubmit\nwait 300\n"
                        "reveal @next\nwait 600\ntap @next\nwait 300\nreveal @next\nwait 600\ntap @next\nwait 300\n"),
              "");
    check(services::searchScene);
    EXPECT_EQ(phone.run("tap @row 1\nwait 600\n"), "");
    check(services::viewerScene);
    EXPECT_EQ(phone.run("tap @appbar right notification touch\nwait 600\n"), "");
    check(services::reminderScene);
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
        // Exact comparison works here because 0, 0.5 and 1 have exact binary representations.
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
    // The hour is written without a leading zero and the minute with one. Weekdays count from 0
    // for Sunday, so 5 is "ven", while months count from 1.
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
    // Out-of-range values fall back to the first entry of each table. The weekday is not wrapped
    // round: 9 modulo 7 would be 2, a Tuesday, yet "dom" is expected.
    EXPECT_EQ(statusBarDate(t), "dom 25 gen");
}

// The app's picture share, as the viewer makes it: the sheet shows the picture with its size.
TEST(PhonePart, ThePictureShareShowsAThumbnailWithItsSize) {
    testsupport::TempDir dir;
    // The runtime, platform and panel are put together by hand, without the app, so the test can
    // issue the share request itself. The panel is declared last and is therefore destroyed before
    // the platform and runtime it was built from.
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
    // A copy is shared, not the resource itself, because the picture is deleted further down.
    std::filesystem::copy_file(std::filesystem::path(VELMORA_TEST_RESOURCE_DIR) / "assets" / "img1.jpg", picture);
    platform::ShareRequest request;
    request.message = "Condividi frasi potenti con questa fantastica app.";
    request.links = {"https://play.google.com/store/apps/details?id=com.velmora.app"};
    request.attachment = picture;
    request.mediaType = "image/jpeg";
    ASSERT_TRUE(os.share().show(platform::ShareMode::Social, request));
    // No frame loop runs in this test, so the panel has to be told to take up the new request
    // before its objects can be looked for.
    panel.update();

    auto size = engine::findVisibleByName(rt->stage(), "share picture size");
    ASSERT_TRUE(size);
    const auto* text = dynamic_cast<const engine::Text*>(size.get());
    ASSERT_TRUE(text);
    // The expected size is read from the same file, so the check holds for whatever picture the
    // resource is.
    const auto pixels = engine::imageFileSize(picture);
    ASSERT_TRUE(pixels);
    EXPECT_THAT(text->text(), HasSubstr(std::to_string(pixels->width) + " × " + std::to_string(pixels->height) + " px · "));
    EXPECT_THAT(text->text(), HasSubstr(" KB"));
    EXPECT_TRUE(engine::findVisibleByName(rt->stage(), "share picture"));
    rt->saveScreenshot(testsupport::HeadlessApp::shotDir() / "share-picture.png");

    // A picture the app failed to write still leaves a sheet that says so.
    std::filesystem::remove(picture);
    // The first sheet is answered before the second request is made. That request must still be
    // accepted although its file is gone; the missing picture shows only in the sheet's text.
    ASSERT_TRUE(os.sheets().choose("Annulla"));
    ASSERT_TRUE(os.share().show(platform::ShareMode::Social, request));
    panel.update();
    // Looked up afresh, because the pointer still holds the object found for the first sheet.
    size = engine::findVisibleByName(rt->stage(), "share picture size");
    ASSERT_TRUE(size);
    EXPECT_EQ(dynamic_cast<const engine::Text*>(size.get())->text(), "immagine non leggibile");
}

}  // namespace
}  // namespace simulator
