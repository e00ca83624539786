// The simulator's share sheet, store pages and browser: what each button tells the app and its
// records, as a phone's sheets would, and the failures the app must still meet.
#include <gtest/gtest.h>

#include <memory>

#include "platform/desktop/desktop_platform.h"
#include "support/scratch.h"

namespace platform::desktop {
namespace {

// Gives each test a platform whose calls to the desktop are only recorded, and short access to its
// sheets. dir is declared before os because launch() builds its paths from it, and it is destroyed
// after os for the same reason.
class Sheets : public ::testing::Test {
protected:
    testkit::ScratchDir dir;
    std::unique_ptr<DesktopPlatform> os = launch({});

    // Sets the folders, clock, console and external calls itself, overwriting what the caller put
    // there. Only other options, such as shareFails, get through from a test.
    std::unique_ptr<DesktopPlatform> launch(DesktopOptions options) {
        options.externalCalls = ExternalCalls::RecordOnly;
        options.picturesDir = dir.path / "Pictures";
        options.resourceDir = dir.path / "res";
        options.clock = std::make_unique<ManualWallClock>(1767225600, 0);
        options.console = [](std::string_view) {};
        return makeDesktopPlatform(*findDeviceProfile("android-phone"), dir.path / "data", std::move(options));
    }
    // Goes through os on each call, so it stays right after a test replaces the platform.
    SystemSheets& sheets() { return os->sheets(); }
    static ShareRequest social() {
        ShareRequest r;
        r.message = "Consiglia Velmora";
        r.links = {"https://play.google.com/store/apps/details?id=com.velmora.app"};
        return r;
    }
};

TEST_F(Sheets, EachShareTargetIsRecordedAndOnlyCopiaFillsTheClipboard) {
    // Copia has to come last. The clipboard keeps its text between rounds, so an earlier Copia
    // would break the empty-clipboard check of the targets after it.
    for (const char* target : {"Messaggi", "Email", "Altro…", "Annulla", "Copia"}) {
        SCOPED_TRACE(target);
        ASSERT_TRUE(os->share().show(ShareMode::Social, social()));
        ASSERT_NE(sheets().shown(), nullptr);
        EXPECT_EQ(sheets().shown()->kind, SheetKind::Share);
        // The record exists as soon as the sheet is up, and picked stays empty until a button is
        // chosen.
        EXPECT_EQ(os->share().records().back().picked, "");
        ASSERT_TRUE(sheets().choose(target));
        EXPECT_EQ(os->share().records().back().picked, target);
        EXPECT_EQ(sheets().shown(), nullptr);
        if (std::string_view(target) != "Copia") {
            EXPECT_FALSE(os->clipboard().text());
        }
    }
    // The message and the link are joined by a line break.
    EXPECT_EQ(os->clipboard().text(),
              "Consiglia Velmora\nhttps://play.google.com/store/apps/details?id=com.velmora.app");
}

TEST_F(Sheets, ThePictureShareCopiesItsTextAndKeepsThePicture) {
    ShareRequest picture;
    picture.message = "Condividi frasi potenti con questa fantastica app.";
    picture.attachment = dir.path / "share_velmora.jpeg";
    picture.mediaType = "image/jpeg";
    ASSERT_TRUE(os->share().show(ShareMode::Social, picture));
    EXPECT_EQ(sheets().shown()->share.attachment, picture.attachment);
    ASSERT_TRUE(sheets().choose("Copia"));
    // This request has no links, so the copied text is the message alone, with no line break added
    // and no mention of the picture.
    EXPECT_EQ(os->clipboard().text(), picture.message);
}

TEST_F(Sheets, TheBackKeyAndATouchBesideASheetCancelIt) {
    ASSERT_TRUE(os->share().show(ShareMode::Social, social()));
    // Dismissing counts as pressing the sheet's own closing button: Annulla on the share sheet
    // here, Chiudi on the browser below. The app's record looks the same as if the user had
    // pressed it.
    ASSERT_TRUE(sheets().dismiss());
    EXPECT_EQ(os->share().records().back().picked, "Annulla");
    EXPECT_FALSE(sheets().dismiss());  // nothing left to close
    EXPECT_TRUE(os->url().open("https://velmora.example/privacy"));
    ASSERT_TRUE(sheets().dismiss());
    EXPECT_EQ(os->url().records().back().picked, "Chiudi");
    // Closing the page is not the same as sending it on to the desktop's browser, so this flag
    // stays false.
    EXPECT_FALSE(os->url().records().back().handedToDesktop);
}

TEST_F(Sheets, WhenSharingFailsNothingIsShownAndTheAppIsToldSo) {
    // The lambda is called on the spot, only to build options with one field changed. The
    // assignment replaces the fixture's default platform.
    os = launch([] {
        DesktopOptions o;
        o.shareFails = true;
        return o;
    }());
    for (const auto mode : {ShareMode::Social, ShareMode::Sms, ShareMode::Mail}) {
        EXPECT_FALSE(os->share().canShow(mode));
        EXPECT_FALSE(os->share().show(mode, social()));
    }
    EXPECT_EQ(sheets().shown(), nullptr);
    // One record for each of the three modes tried. show() records a failed attempt too, with
    // shown set to false.
    ASSERT_EQ(os->share().records().size(), 3u);
    EXPECT_FALSE(os->share().records().front().shown);
}

TEST_F(Sheets, SheetsWaitTheirTurnAndAButtonOfAnotherSheetDoesNothing) {
    ASSERT_TRUE(os->share().show(ShareMode::Social, social()));
    // open() succeeds although the sheet cannot be seen yet: it waits behind the share sheet.
    ASSERT_TRUE(os->url().open("https://velmora.example/privacy"));
    EXPECT_EQ(sheets().waiting(), 1u);
    EXPECT_FALSE(sheets().choose("Chiudi"));  // the browser's, not the share sheet's
    EXPECT_FALSE(sheets().setStars(3));       // the share sheet has no stars
    // Closing the first sheet brings up the waiting one within the same call, with no delivery
    // needed.
    ASSERT_TRUE(sheets().choose("Annulla"));
    ASSERT_NE(sheets().shown(), nullptr);
    EXPECT_EQ(sheets().shown()->kind, SheetKind::Browser);
    EXPECT_EQ(sheets().shown()->address, "https://velmora.example/privacy");
    ASSERT_TRUE(sheets().choose("Apri nel browser"));
    // The record is marked as handed over even though the fixture's options keep external calls to
    // records only.
    EXPECT_TRUE(os->url().records().back().handedToDesktop);
}

TEST_F(Sheets, TheRatingPageSendsOnlyWithAStar) {
    ASSERT_TRUE(os->store().canShowRatingPage());
    ASSERT_TRUE(os->store().showRatingPage({"6739104825", "com.velmora.app", {"google"}}));
    // Refused while the rating is 0, and the sheet stays open for the touches that follow.
    EXPECT_FALSE(sheets().choose("Invia"));  // no star yet
    // Both ends are checked: 0 and 6 are refused, and a refused value leaves the sheet without a
    // star.
    EXPECT_FALSE(sheets().setStars(0));
    EXPECT_FALSE(sheets().setStars(6));
    ASSERT_TRUE(sheets().setStars(2));
    ASSERT_TRUE(sheets().setStars(4));  // a second touch changes the rating
    EXPECT_EQ(sheets().shown()->stars, 4);
    ASSERT_TRUE(sheets().choose("Invia"));
    // Read this reference before openAppPage below adds another record, since adding may move the
    // elements.
    const StoreRecord& sent = os->store().records().back();
    EXPECT_EQ(sent.ask, StoreAsk::RatingPage);
    EXPECT_EQ(sent.picked, "Invia");
    EXPECT_EQ(sent.stars, 4);

    // An app page opened by address uses the same kind of sheet as the rating page.
    ASSERT_TRUE(os->store().openAppPage("https://www.amazon.com/gp/product/B0DVLMR4QZ"));
    EXPECT_EQ(sheets().shown()->kind, SheetKind::RatingPage);
    ASSERT_TRUE(sheets().choose("Annulla"));
    // The new record starts with no stars: the 4 from the earlier rating must not leak into it.
    EXPECT_EQ(os->store().records().back().stars, 0);
    EXPECT_FALSE(os->store().openAppPage(""));
}

TEST_F(Sheets, TheReviewIsReadyOnTheNextDeliveryAndShownOnlyThen) {
    int ready = 0;
    // The callback shows the review itself, as an app would, so the prompt appears during the
    // delivery that reports it ready.
    os->store().prepareReview([&] {
        ++ready;
        os->store().showReview();
    });
    EXPECT_EQ(ready, 0);  // never inside the call that asked
    EXPECT_EQ(sheets().shown(), nullptr);
    os->deferred().deliver();
    EXPECT_EQ(ready, 1);
    ASSERT_NE(sheets().shown(), nullptr);
    EXPECT_EQ(sheets().shown()->kind, SheetKind::ReviewPrompt);
    ASSERT_TRUE(sheets().choose("Non ora"));
    EXPECT_EQ(os->store().records().back().picked, "Non ora");

    // Readiness is used up by one showing. A second call without prepareReview shows nothing, but
    // still leaves a record with shown false.
    os->store().showReview();  // not asked to get ready again: nothing shows
    EXPECT_EQ(sheets().shown(), nullptr);
    EXPECT_FALSE(os->store().records().back().shown);
}

TEST_F(Sheets, AnUnavailableStoreShowsNothingAndNeverGetsReady) {
    os->store().setAvailable(false);
    EXPECT_FALSE(os->store().canShowRatingPage());
    EXPECT_FALSE(os->store().canShowStorePopup());
    EXPECT_FALSE(os->store().showRatingPage({}));
    EXPECT_FALSE(os->store().showStorePopup({"", "com.velmora.games.scacchi", {"google"}}));
    EXPECT_FALSE(os->store().openAppPage("https://www.amazon.com/gp/product/B0DVLMR4QZ"));
    bool ready = false;
    // With the store unavailable the callback is not run, even after a delivery. An app that waits
    // for it must be able to go on without it.
    os->store().prepareReview([&] { ready = true; });
    os->deferred().deliver();
    EXPECT_FALSE(ready);
    EXPECT_EQ(sheets().shown(), nullptr);
}

TEST_F(Sheets, AGameStorePageRecordsInstalla) {
    ASSERT_TRUE(os->store().showStorePopup({"", "com.velmora.games.scacchi", {"google"}}));
    // The sheet carries the product it was asked for, so what is on screen can be traced back to
    // the right game.
    EXPECT_EQ(sheets().shown()->product.androidPackageName, "com.velmora.games.scacchi");
    ASSERT_TRUE(sheets().choose("Installa"));
    EXPECT_EQ(os->store().records().back().ask, StoreAsk::StorePopup);
    EXPECT_EQ(os->store().records().back().picked, "Installa");
}

}  // namespace
}  // namespace platform::desktop
