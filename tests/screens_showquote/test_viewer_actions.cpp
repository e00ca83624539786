// The viewer's controls as a person uses them: the icon arrangement per screen, what a set
// without quotes leaves working, the share choice, copy, save, the menu, and the background
// picker's choosing, handover and back key.
#include "viewer_fixture.h"

#include "screens/showquote/share_choice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace velmora::testing {
namespace {

using screens::showquote::IconLayout;

// Taps the control and lets 40 ms pass, since some controls act a little after the release: the
// star after 20 ms, for example. Tests that need two taps in one frame, or the moment before the
// action, call tap directly.
void press(ViewerFixture& f, const std::string& name) {
    f.tap(f.centreOf(name));
    f.advance(40);
}

TEST(IconArrangement, TheTabletAndTheAndroidPhoneUseOneRowTheIphoneTwo) {
    const struct {
        const char* device;
        IconLayout layout;
    } cases[] = {{"android-phone", IconLayout::OneRow}, {"iphone", IconLayout::TwoRows}, {"tablet", IconLayout::OneRow}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        ViewerFixture f(profile(c.device));
        f.openCategory(3, "Tutte le frasi");
        EXPECT_EQ(f.viewer().state().actions.layout, c.layout);
        // Holds the distinct heights of the six icons, rounded so that a difference of a fraction
        // does not count as a second row. Its size is therefore the number of rows.
        std::set<long> lines;
        for (const char* name : {"save", "background", "author", "font", "copy", "random"})
            lines.insert(std::lround(f.centreOf(name).y));
        EXPECT_EQ(lines.size(), c.layout == IconLayout::TwoRows ? 2u : 1u);
        // The star left of share, level with it and with the indicator; all on the screen.
        EXPECT_NEAR(f.centreOf("star").y, f.centreOf("share").y, 1e-6);
        EXPECT_LT(f.centreOf("star").x, f.centreOf("share").x);
        EXPECT_NEAR(f.viewer().state().indicator->y(), f.centreOf("share").y, 1e-6);
        for (const char* name : {"share", "star", "save", "random", "copy"}) {
            const auto b = f.bounds(name);
            EXPECT_GE(b.left, f.area().originX) << name;
            EXPECT_LE(b.right, f.area().originX + f.area().actualWidth) << name;
            EXPECT_LE(b.bottom, f.area().originY + f.area().actualHeight - f.area().safeArea.bottom + 1e-6) << name;
        }
    }
}

// Each notice, with each of its texts, lies wholly on the screen under the app bar, over none of
// the controls, and in a layer above the card, so that nothing it overlaps hides it.
TEST(Notices, WhollyVisibleAndOverNoControlOnEveryProfile) {
    for (const char* device : {"android-phone", "iphone", "tablet", "android-old"}) {
        SCOPED_TRACE(device);
        ViewerFixture f(profile(device));
        f.openCategory(3, "Tutte le frasi");
        f.advance(7000);
        auto& s = f.viewer().state();
        const auto& a = f.area();
        const double barBottom = a.originY + s.bar->statusBarHeight + 85 + 6;
        // The boxes are taken once, before the first notice, and every notice is then compared
        // with them.
        std::vector<std::pair<std::string, engine::Box>> controls;
        for (const char* name : {"share", "star", "save", "background", "author", "font", "copy", "random", "prev",
                                 "next", "indicator"})
            controls.emplace_back(name, f.bounds(name));
        const auto& root = f.runtime().scenes().find(app::viewerScene)->view();
        // A later child is drawn above an earlier one, so the notices' layer must come after the
        // arrows and the card. ASSERT is used because a wrong order would make the checks of
        // position pointless.
        ASSERT_GT(root.indexOf(*s.saveLayer), root.indexOf(*s.arrowLayer));
        ASSERT_GT(root.indexOf(*s.arrowLayer), root.indexOf(*s.cardLayer));
        // Called straight after the press, since it looks at place and parent and not at opacity.
        // It runs again for each text because the box depends on the text's width.
        const auto check = [&](const std::string& what, const screens::Notice& notice) {
            SCOPED_TRACE(what);
            const engine::Box b = notice.box();
            EXPECT_GE(b.top, barBottom);
            EXPECT_LE(b.bottom, a.originY + a.actualHeight - a.safeArea.bottom);
            EXPECT_GE(b.left, a.originX);
            EXPECT_LE(b.right, a.originX + a.actualWidth);
            for (const auto& [name, box] : controls) EXPECT_FALSE(b.intersects(box)) << name;
            EXPECT_EQ(notice.group()->parent(), s.saveLayer.get());
        };
        press(f, "author");
        check("Autore rimosso", *s.authorNotice);
        press(f, "author");
        check("Autore aggiunto", *s.authorNotice);
        press(f, "copy");
        check("Frase copiata", *s.copyNotice);
        press(f, "save");
        check("Immagine salvata nella galleria", *s.saveNotice);
        // From here the gallery refuses the picture, so the same notice carries the failure text,
        // whose length gives it another box to check.
        f.os().gallery().setFails(true);
        press(f, "save");
        EXPECT_EQ(s.saveNotice->text(), "Impossibile salvare l'immagine");
        check("Impossibile salvare l'immagine", *s.saveNotice);
    }
}

// Inert controls look it: dimmed while the set is empty, as they were once it holds quotes.
TEST(NeedsQuotes, TheInertControlsAreDimmedWhileTheSetIsEmpty) {
    ViewerFixture f;
    f.openCategory(2, "Preferite");
    const auto alphaOf = [&](const char* name) { return f.named(name)->alpha(); };
    // An icon, its opacity while the set holds quotes, and whether it is dimmed without them. A
    // dimmed icon is expected at its normal opacity times dimmedOpacity; the others keep the
    // normal value.
    struct Icon {
        const char* name;
        double normal;
        bool needsQuotes;
    };
    const Icon icons[] = {{"share icon", 0.8, true},  {"star outlined", 0.8, true}, {"author icon", 0.8, true},
                          {"copy icon", 0.8, true},   {"random icon", 0.8, true},   {"prev", screens::showquote::arrowOpacity, true},
                          {"next", screens::showquote::arrowOpacity, true},        {"save icon", 0.8, false},    {"background icon", 0.8, false},
                          {"font icon", 0.8, false}};
    for (const Icon& i : icons)
        EXPECT_NEAR(alphaOf(i.name), i.normal * (i.needsQuotes ? screens::dimmedOpacity : 1), 1e-9) << i.name;
    // A press still flashes, then the dimmed look comes back.
    press(f, "copy");
    EXPECT_NEAR(alphaOf("copy icon"), 0.8 * screens::dimmedOpacity, 1e-9);

    // Marking one quote and entering again gives a set of one, and the same table is then checked
    // with every icon at its normal opacity.
    f.favourite({7});
    f.openCategory(2, "Preferite");
    for (const Icon& i : icons) {
        if (std::string(i.name) == "star outlined") continue;  // a favourite shows the filled star
        EXPECT_NEAR(alphaOf(i.name), i.normal, 1e-9) << i.name;
    }
    // The filled star is drawn at full opacity, unlike the 0.8 of the outlined one, so it has its
    // own check.
    EXPECT_NEAR(alphaOf("star filled"), 1, 1e-9);
    press(f, "star");  // the only favourite leaves: the set is empty again
    EXPECT_EQ(f.source().total, 0);
    EXPECT_NEAR(alphaOf("share icon"), 0.8 * screens::dimmedOpacity, 1e-9);
    EXPECT_NEAR(alphaOf("star outlined"), 0.8 * screens::dimmedOpacity, 1e-9);
}

TEST(NeedsQuotes, WithNoFavouritesOnlySaveBackgroundAndFontAct) {
    ViewerFixture f;
    f.openCategory(2, "Preferite");
    // Counted after the entry, so that any statement found later was run by one of the seven
    // presses.
    const int statements = f.statementsRun();
    // Each press would leave a trace if it acted: an open choice, text on the clipboard, a hidden
    // author, a statement run or a changed indicator. The checks below look for all of these.
    for (const char* name : {"share", "star", "author", "copy", "random", "prev", "next"}) press(f, name);
    EXPECT_FALSE(f.viewer().state().share->isOpen());
    EXPECT_FALSE(f.os().clipboard().text());
    EXPECT_TRUE(f.card().addAuthorActive());
    EXPECT_EQ(f.statementsRun(), statements);
    EXPECT_EQ(f.source().indicator, "0 / 0");

    // These three work on the card and not on the quote, so they act even while the card shows the
    // hint.
    press(f, "font");
    EXPECT_EQ(f.card().font(), "spartanmb.otf");
    press(f, "save");
    EXPECT_EQ(f.os().gallery().saved().size(), 1u);
    press(f, "background");
    EXPECT_TRUE(f.viewer().state().picker->isOpen());
}

// Two taps in one frame: the star acts 20 ms after its release, an arrow at once. The favourite
// goes to the quote shown when the star was tapped, and the quote the arrow brought stays shown
// with its own star.
TEST(StarAndArrow, InOneFrameTheFavouriteGoesToTheQuoteShownAtTheStarsTap) {
    struct Case {
        const char* label;
        int myType;
        const char* category;
        std::vector<const char*> taps;  // in one frame, in this order
        // Every marked id in the database afterwards, in ascending order, so a mark given to the
        // wrong quote shows up as well as a missing one.
        std::vector<std::int64_t> favouritesAfter;
        std::int64_t shownId;
        const char* star;
        const char* indicator;
    };
    const Case cases[] = {
        {"star, then next", 3, "Tutte le frasi", {"star", "next"}, {1}, 2, "outlined", "2  /  1707"},
        {"next, then star", 3, "Tutte le frasi", {"next", "star"}, {2}, 2, "filled", "2  /  1707"},
        // Unmarked, the first favourite leaves the set; the one the arrow brought keeps its place.
        {"unstarring, then next, in the favourites", 2, "Preferite", {"star", "next"}, {20, 30}, 20, "filled",
         "1  /  2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ViewerFixture f;
        if (c.myType == 2) f.favourite({10, 20, 30});
        f.openCategory(c.myType, c.category);
        // Uses tap and not press, so no time passes between the two. In the first row the star is
        // tapped on quote 1, the arrow brings quote 2, and only then does the star act; it must
        // still mark 1.
        for (const char* name : c.taps) f.tap(f.centreOf(name));
        // Lets the star's delay run out. In the favourites 20 is then at offset 1 of three; when
        // 10 leaves it drops to offset 0 of two, which the indicator shows as 1 of 2.
        f.advance(100);
        std::vector<std::int64_t> marked;
        f.ctx().myModules.database.exec("select id from tabla where favourites=2 order by id", [&](const services::Row& r) {
            marked.push_back(*r.integer(0));
            // Returning true asks for the next row, so every marked id is collected.
            return true;
        });
        EXPECT_EQ(marked, c.favouritesAfter);
        EXPECT_EQ(f.source().currentId, c.shownId);
        EXPECT_EQ(f.quoteText(), f.phraseOf(c.shownId));
        EXPECT_EQ(f.viewer().state().icons->starFilled() ? "filled" : "outlined", std::string(c.star));
        EXPECT_EQ(f.source().indicator, c.indicator);
        // Proves that the position was moved along with the shorter set: from 20 the next
        // favourite is 30, and none is skipped.
        press(f, "next");
        EXPECT_EQ(f.source().currentId, c.myType == 2 ? 30 : 3) << "the steps go on from the quote shown";
    }
}

TEST(ShareChoice, TheIconTogglesItAndAnyOtherControlOrTheCardClosesIt) {
    ViewerFixture f;
    f.openCategory(3, "Tutte le frasi");
    auto& share = *f.viewer().state().share;
    press(f, "share");
    EXPECT_TRUE(share.isOpen());
    press(f, "share");
    EXPECT_FALSE(share.isOpen());
    press(f, "share");
    // Lets the choice finish opening, so that the next press meets it fully open.
    f.advance(200);
    press(f, "font");
    EXPECT_FALSE(share.isOpen());
    press(f, "share");
    f.advance(200);
    const auto card = f.centreOf("card");
    // Only the finger going down is sent: the choice must close at the touch, before the release.
    // The release comes last, to end the gesture.
    f.down({card.x, card.y + 200});
    EXPECT_FALSE(share.isOpen());
    f.up({card.x, card.y + 200});
}

// Shrunk to a thousandth, a closed choice would still be a dot under the share icon.
TEST(ShareChoice, ClosedItIsNotDrawnAtAll) {
    ViewerFixture f;
    f.openCategory(3, "Tutte le frasi");
    auto& share = *f.viewer().state().share;
    EXPECT_FALSE(share.group()->isVisible());
    press(f, "share");
    f.advance(200);
    EXPECT_TRUE(share.group()->isVisible());
    press(f, "share");
    // The 40 ms inside press are not enough for the choice to finish shrinking. After 200 ms more
    // it must be hidden.
    EXPECT_TRUE(share.group()->isVisible()) << "visible while it shrinks";
    f.advance(200);
    EXPECT_FALSE(share.group()->isVisible());
    EXPECT_FALSE(f.visible("shareText"));
    // Opened again while it shrinks: the close that was cut short hides nothing.
    press(f, "share");
    f.advance(200);
    press(f, "share");
    // With the 40 ms of the press this is about 90 ms into the closing, so the next press opens
    // the choice again halfway.
    f.advance(50);
    press(f, "share");
    // Goes well past the moment at which the interrupted closing would have ended, since a hide
    // left over from it would only show then.
    f.advance(400);
    EXPECT_TRUE(share.isOpen());
    EXPECT_TRUE(share.group()->isVisible());
    EXPECT_TRUE(f.visible("shareText"));
}

TEST(ShareChoice, AsTextWithTheAuthorHiddenLeavesTheAuthorOut) {
    ViewerFixture f;
    f.openCategory(3, "Tutte le frasi");
    press(f, "author");
    press(f, "share");
    f.advance(200);
    press(f, "shareText");
    ASSERT_EQ(f.os().share().shown().size(), 1u);
    // The message is the quote alone, with no separator left behind. Copying behaves differently
    // and keeps a hidden author, as the Copy test checks.
    EXPECT_EQ(f.os().share().shown()[0].request.message, f.quoteText());
    EXPECT_FALSE(f.viewer().state().share->isOpen());
}

TEST(ShareChoice, AsAPictureTwiceLeavesOnePictureFile) {
    ViewerFixture f;
    f.openCategory(3, "Tutte le frasi");
    // Two full rounds, so that the second picture has to be written where the first one already
    // lies.
    for (int i = 0; i < 2; ++i) {
        press(f, "share");
        f.advance(200);
        press(f, "shareImage");
        f.advance(200);
    }
    // ASSERT, because the next line reads the second element.
    ASSERT_EQ(f.os().share().shown().size(), 2u);
    const auto picture = f.os().share().shown()[1].request.attachment;
    EXPECT_EQ(picture.filename(), "share_velmora.jpeg");
    EXPECT_TRUE(std::filesystem::exists(picture));
    int files = 0;
    // Counts only the pictures, so other files in the same folder do not matter. A name made anew
    // for each share would give 2.
    for (const auto& e : std::filesystem::directory_iterator(picture.parent_path()))
        if (e.path().extension() == ".jpeg") ++files;
    EXPECT_EQ(files, 1);
}

// The shared picture and the saved card are written under fixed names in the temporary folder: a
// link planted at either is removed, with a line, not written through to what it points to.
TEST(CardPictures, ALinkAtAPicturesNameIsRemovedNotWrittenThrough) {
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        // The controls that lead to the picture. Sharing needs two presses, because the picture
        // entry has to be opened from the share icon first.
        std::vector<const char*> presses;
    } cases[] = {{"share_velmora.jpeg", {"share", "shareImage"}}, {"card_velmora.jpeg", {"save"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerFixture f;
        f.openCategory(3, "Tutte le frasi");
        const fs::path outside = f.os().files().root() / "outside.jpeg";
        std::ofstream(outside) << "not the app's";
        const fs::path planted = f.os().files().directory(platform::Directory::Temporary) / c.name;
        // The link stands at the picture's name before anything is written, so a plain write would
        // go through it and change the outside file.
        fs::create_symlink(outside, planted);
        for (const char* name : c.presses) {
            press(f, name);
            f.advance(200);
        }
        std::ifstream in(outside);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the app's");
        // symlink_status looks at the name itself. Plain status would follow a link that was still
        // there and report the regular file it points to, so the check would pass wrongly.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(planted))) << "the picture is the app's own file";
        const auto& lines = f.console();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("was a symbolic link; removed, not followed") != std::string::npos;
        }));
    }
}

TEST(ShareChoice, TheFirstShareAfterANotificationLaunchMayAskForARating) {
    ViewerFixture f;
    f.ctx().app.lleguePorNotificacion = true;
    f.ctx().vars().set(app::varIsInterstitial, true);
    f.ctx().vars().set(app::varCantidadVecesAbierta, std::int64_t{3});
    services::SceneParams p;
    p.myType = 3;
    p.id = 5;
    p.cameFrom = "notif";
    // The stored counter of 1 keeps the flag up through the launch. The ASSERT after the entry
    // makes sure of that, since the prompt could not be tested otherwise.
    f.os().preferences().write("app", {{"contadorDeInterstitials", 1}});
    f.open(app::presentationScene, p);
    ASSERT_EQ(f.ctx().vars().getBool(app::varIsInterstitial), std::optional<bool>(true));
    press(f, "share");
    // The first share uses up both flags along with the prompt, which is why the later presses
    // bring no second one.
    EXPECT_FALSE(f.ctx().app.lleguePorNotificacion);
    EXPECT_EQ(f.ctx().vars().getBool(app::varIsInterstitial), std::optional<bool>(false));
    ASSERT_EQ(f.os().alerts().history().size(), 1u);
    EXPECT_EQ(f.os().alerts().history()[0].title, "Ti piace questa app?");
    f.os().alerts().press(1);
    press(f, "share");  // closes; no second prompt
    press(f, "share");
    EXPECT_EQ(f.os().alerts().history().size(), 1u);
}

TEST(Copy, TheAuthorIsCopiedEvenWhenHiddenAndASecondCopyOverlapsTheFades) {
    ViewerFixture f;
    f.openCategory(3, "Tutte le frasi");
    // Both texts are read before the author is hidden, so the expected copy does not depend on
    // what the card shows afterwards.
    const std::string quote = f.quoteText(), author = f.card().author().text();
    ASSERT_FALSE(author.empty());
    press(f, "author");
    press(f, "copy");
    // Quote and author are joined by a bare hyphen, with no spaces round it.
    EXPECT_EQ(f.os().clipboard().text(), quote + "-" + author);
    auto& notice = *f.viewer().state().copyNotice;
    f.advance(400);
    EXPECT_GT(notice.opacity(), 0.2);
    press(f, "copy");  // overlaps: the first fade-in is replaced, its fade-out still comes
    // Counted from the second tap, the checks fall at 940 ms, where the notice is fully shown, at
    // 3640 ms, where it is fading, and at 5640 ms, where it is gone. Timers left from the first
    // copy must not disturb them.
    f.advance(900);
    EXPECT_DOUBLE_EQ(notice.opacity(), 1);
    f.advance(1700 + 800 + 200);
    EXPECT_LT(notice.opacity(), 1);
    f.advance(2000);
    EXPECT_DOUBLE_EQ(notice.opacity(), 0);
}

TEST(Save, TheCardGoesToTheGalleryWithoutTheArrowsAndTheNoticeShows) {
    ViewerFixture f;
    f.openCategory(3, "Tutte le frasi");
    f.card().applyBackground(152);  // a light linear gradient, where a grey arrow would show
    press(f, "save");
    ASSERT_EQ(f.os().gallery().saved().size(), 1u);
    // The arrows are missing from the picture but must be back on the screen once it has been
    // taken.
    EXPECT_TRUE(f.viewer().state().arrowLayer->isVisible());
    auto picture = f.runtime().images().load(f.os().gallery().saved()[0].string());
    ASSERT_TRUE(picture);
    // Where the previous arrow's ring is drawn on screen, the saved picture shows the gradient.
    const auto arrow = f.bounds("prev");
    const auto& g = f.card().geometry();
    // Turns a place on the screen into a pixel of the picture. The card's x is its centre, so half
    // the side is taken off to get its left edge; 12 units in from the arrow's left lies on its
    // ring, and the scale turns units into pixels.
    const int x = static_cast<int>((arrow.left + 12 - (g.x - g.side / 2)) * f.area().scale);
    const int y = static_cast<int>((arrow.center().y - g.top()) * f.area().scale);
    Uint8 r = 0, gg = 0, b = 0;
    // The pitch is the length of a row in bytes and may include padding, so the row is found in
    // bytes first and then read as 32-bit pixels. The picture must therefore have four bytes a
    // pixel.
    const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], picture->format, &r, &gg, &b);
    // Green falls evenly from 1 at the card's top to 0.9019 at its bottom, so halfway down it
    // would be about 0.951. The margin of 0.06 is some 15 steps of 255.
    const double expectedGreen = 1 + (0.9019 - 1) * (arrow.center().y - g.top()) / g.side;
    EXPECT_NEAR(gg / 255.0, expectedGreen, 0.06);
    f.advance(450);
    EXPECT_DOUBLE_EQ(f.viewer().state().saveNotice->opacity(), 1);
}

TEST(ViewerMenu, EntriesAndBellPerPlatform) {
    const struct {
        const char* device;
        std::vector<std::string> items;
    } cases[] = {{"android-phone", {"share", "rate", "games"}}, {"iphone", {"share", "rate"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        ViewerFixture f(profile(c.device));
        f.openCategory(3, "Tutte le frasi");
        // Collected in the order of the loop and not in the order on screen, so the comparison
        // shows which entries exist and not how they are arranged.
        std::vector<std::string> items;
        for (const char* key : {"share", "rate", "games"})
            if (f.named(std::string("appbar menu item ") + key)) items.push_back(key);
        EXPECT_EQ(items, c.items);
        EXPECT_TRUE(f.named("appbar right notification"));
    }
}

TEST(Picker, ChoosingAppliesClosesAndTheNextBackLeaves) {
    ViewerFixture f;
    f.openCategory(3, "Tutte le frasi");
    press(f, "background");
    auto& picker = *f.viewer().state().picker;
    ASSERT_TRUE(picker.isOpen());
    // The flag is up while the picker is open and must be down again once a background has been
    // chosen.
    EXPECT_TRUE(f.ctx().myModules.clearPopup3);
    // The background in force: nothing happens.
    const int current = f.card().nameIndImg();
    // Asks for the far end of the list to bring the current background's thumbnail within reach.
    // The list goes back to the top before the third one is pressed.
    f.viewer().state().picker->list()->view()->setContentOffset(-1e9);
    press(f, "pickerItem " + std::to_string(current));
    EXPECT_TRUE(picker.isOpen());
    f.viewer().state().picker->list()->view()->setContentOffset(0);
    press(f, "pickerItem 3");
    EXPECT_EQ(f.card().nameIndImg(), 3);
    EXPECT_EQ(picker.checkOn(), 3);
    EXPECT_FALSE(f.ctx().myModules.clearPopup3);
    f.advance(200);
    f.arrivals.clear();
    // With the picker closed by the choice, the key is free to leave the viewer; while it is open
    // the same key only closes it.
    f.viewer().onBackListener();
    f.runtime().flush();
    f.advance(300);
    ASSERT_EQ(f.arrivals.size(), 1u);
    EXPECT_EQ(f.arrivals[0].scene, app::homeScene);
}

TEST(Picker, ADragFromAThumbnailScrollsAndSelectsNothing) {
    ViewerFixture f;
    f.openCategory(3, "Tutte le frasi");
    press(f, "background");
    const int before = f.card().nameIndImg();
    const auto at = f.centreOf("pickerItem 4");
    f.drag(at, {at.x, at.y - 300}, 10);
    f.advance(500);
    EXPECT_EQ(f.card().nameIndImg(), before);
    EXPECT_TRUE(f.viewer().state().picker->isOpen());
    // The remembered offset is optional, so it is checked before it is read. It lies below -200
    // and not at -300 exactly, as part of the drag goes by before the list takes it over from the
    // thumbnail.
    ASSERT_TRUE(f.viewer().state().picker->myOffsetY());
    EXPECT_LT(*f.viewer().state().picker->myOffsetY(), -200);
}

TEST(Picker, ThePageArrowsStopExactlyAtBothEnds) {
    ViewerFixture f;
    f.openCategory(3, "Tutte le frasi");
    press(f, "background");
    auto& picker = *f.viewer().state().picker;
    auto view = picker.list()->view();
    const auto c = view->contentBounds().center();
    // Moves the list off its top so that the up arrow has somewhere to go; the wait that follows
    // lets any glide end.
    f.drag({c.x, c.y}, {c.x, c.y - 120}, 6);
    f.advance(2500);
    const double offset = view->contentOffset();
    ASSERT_LT(offset, 0);
    // A short drag (past the thumbnails' handover) remembers its offset and brings the arrows back.
    f.drag({c.x, c.y}, {c.x, c.y - 30}, 3);
    f.advance(600);
    press(f, "pickerUp");
    f.advance(200);
    EXPECT_DOUBLE_EQ(view->contentOffset(), 0);
    // Leaves less than a page to the bottom, so a full page down would overshoot and has to stop
    // at the lowest offset.
    view->setContentOffset(view->minOffset() + 130);
    f.drag({c.x, c.y}, {c.x, c.y - 30}, 3);
    f.advance(600);
    press(f, "pickerDown");
    f.advance(200);
    EXPECT_DOUBLE_EQ(view->contentOffset(), view->minOffset());
    // Offsets are negative going down, so the last one is the view's height less the content's: a
    // view of 800 over 3000 of content would end at -2200. The remembered offset must agree with
    // it.
    EXPECT_DOUBLE_EQ(*picker.myOffsetY(), view->viewHeight() - view->scrollHeight());
}

// A fling leaves the list gliding well past the offset of the finger's last move; the arrows
// page from where the list is, whether it still glides or has come to rest.
TEST(Picker, AfterAFlingThePageArrowsStepFromWhereTheListIs) {
    // At 550 ms the list is still gliding, at 1500 ms it has come to rest.
    for (const double settle : {550.0, 1500.0}) {
        SCOPED_TRACE(settle);
        ViewerFixture f;
        f.openCategory(3, "Tutte le frasi");
        press(f, "background");
        auto& picker = *f.viewer().state().picker;
        auto view = picker.list()->view();
        const auto c = view->contentBounds().center();
        // Covering 400 units in three moves makes the drag fast enough to be a fling.
        f.drag({c.x, c.y + 200}, {c.x, c.y - 200}, 3);
        f.advance(settle);
        const double lastMove = *picker.myOffsetY();
        const double at = view->contentOffset();
        // Without a clear gap between the two offsets, paging from the wrong one could pass
        // unnoticed, so the test stops here if the list did not glide.
        ASSERT_LT(at, lastMove - 200) << "the fling glided on";
        const double page = view->viewHeight();
        // The order matters: down goes one page below the starting offset, and up then has to come
        // back to it exactly. Both are reckoned from the offset read before the first press.
        for (const auto& [arrow, expected] : {std::pair{"pickerDown", at - page}, std::pair{"pickerUp", at}}) {
            SCOPED_TRACE(arrow);
            press(f, arrow);
            f.advance(200);
            EXPECT_NEAR(view->contentOffset(), expected, 1e-6);
            EXPECT_NEAR(*picker.myOffsetY(), expected, 1e-6);
        }
    }
}

TEST(Picker, TheCloseButtonAndTheBackKeyCloseItAndTheOffsetStays) {
    ViewerFixture f;
    f.openCategory(3, "Tutte le frasi");
    press(f, "background");
    auto& picker = *f.viewer().state().picker;
    picker.list()->view()->setContentOffset(-700);
    // Uses tap to look inside the delay: after 10 ms the picker is still open, after 30 ms it is
    // closed.
    f.tap(f.centreOf("pickerClose"));
    f.advance(10);
    EXPECT_TRUE(picker.isOpen());
    f.advance(20);
    EXPECT_FALSE(picker.isOpen());
    press(f, "background");
    // The offset set before closing is still there when the picker opens again.
    EXPECT_DOUBLE_EQ(picker.list()->view()->contentOffset(), -700);
    // The first press of the key goes to the open picker, so the picker closes and the viewer
    // remains the current scene.
    f.viewer().onBackListener();
    f.runtime().flush();
    EXPECT_FALSE(picker.isOpen());
    EXPECT_EQ(f.runtime().scenes().currentName(), app::viewerScene);
}

}  // namespace
}  // namespace velmora::testing
