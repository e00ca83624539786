// The app bar: its geometry on every device profile, the press-and-release rule on its buttons,
// and the drop-down menu's timing.
#include "screens/common/appbar.h"
#include "support/ui_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace velmora::testing {
namespace {

using engine::Box;
using engine::Point;

// Allowed difference, in content units, for positions and sizes worked out in floating point.
constexpr double kTol = 0.01;

// A bar like the screens build, in a plain scene, with every action recorded.
class BarRig {
public:
    // Builds the bar with a menu of three entries. The recorded actions capture `this` and the bar
    // is given a pointer to m_layer, so a rig must stay where it was built for as long as taps can
    // reach it.
    explicit BarRig(UiFixture& f, bool leftButton = false, bool bigIcon = false, int rightButtons = 3)
        : m_f(f) {
        engine::Group& view = f.runtime().scenes().current()->view();
        m_main = view.add<engine::Group>();
        m_overlay = view.add<engine::Group>();
        m_layer.group = view.add<engine::Group>();
        for (const char* key : {"share", "rate", "games"})
            m_layer.myFunctions[key] = [this, k = std::string(key)] { ran.push_back(k); };

        appbar::Options o;
        o.toolBarHeight = style::Fonts::toolBarHeight;
        o.backgroundColor = style::Colors::colorP500;
        o.title = "Velmora";
        o.font = style::Fonts::medText;
        o.fontSize = style::Fonts::fontSizeTitle;
        o.parent = m_main.get();
        if (leftButton) {
            appbar::ButtonRecord back;
            back.icon = "arrow_back";
            back.listener = [this] { ran.push_back("back"); };
            o.leftButton = back;
        }
        const char* icons[] = {"more_vert", "palette", "notification"};
        for (int i = 0; i < rightButtons; ++i) {
            appbar::ButtonRecord b;
            b.icon = icons[i];
            // Only the first button can have the big icon, which is why the geometry test changes
            // a single margin for it.
            b.bigIcon = i == 0 && bigIcon;
            // Each button records its own icon name. When the first one opens the menu instead,
            // "more_vert" stays out of `ran`, so the menu tests see only the item actions.
            b.rightButtonActionTable = [this, name = std::string(icons[i])] { ran.push_back(name); };
            o.rightButton.push_back(b);
        }
        // The two lists run in parallel: the text at an index labels the key at the same index,
        // and the key names an entry of myFunctions.
        o.navBarMenuTexts = {"Condividere", "Valuta App", "Giochi"};
        o.navBarMenuItems = {"share", "rate", "games"};
        bar = appbar::newNavigationBar(f.ctx(), m_overlay.get(), &m_layer, std::move(o));
    }

    // 300 ms is enough for the opening to finish; after 100 ms the menu is still growing, as the
    // toggle test shows.
    void openMenu() {
        m_f.tap(m_f.centreOf("appbar right more_vert touch"));
        m_f.advance(300);
    }
    engine::Group& menuLayer() { return *m_layer.group; }

    std::shared_ptr<appbar::NavigationBar> bar;
    std::vector<std::string> ran;

private:
    UiFixture& m_f;
    std::shared_ptr<engine::Group> m_main, m_overlay;
    appbar::MenuLayer m_layer;
};

void expectBox(const Box& b, double left, double top, double w, double h, const std::string& what) {
    EXPECT_NEAR(b.left, left, kTol) << what;
    EXPECT_NEAR(b.top, top, kTol) << what;
    EXPECT_NEAR(b.width(), w, kTol) << what;
    EXPECT_NEAR(b.height(), h, kTol) << what;
}

// Turns a centre and a side into a square box: centre x 100 with size 38 gives a left edge of 81.
void expectCentre(const Box& b, double x, double y, double size, const std::string& what) {
    expectBox(b, x - size / 2, y - size / 2, size, size, what);
}

struct GeometryCase {
    const char* device;
    bool leftButton;
    bool bigIcon;
};

class BarGeometry : public ::testing::TestWithParam<GeometryCase> {};

// Works out the expected places from the visible area, not the content area, because the bar must
// reach the edges of what the device shows. On the Android phone the visible area runs from 96 to
// 672.
TEST_P(BarGeometry, FollowsTheVisibleScreen) {
    const GeometryCase c = GetParam();
    UiFixture f(profile(c.device));
    BarRig rig(f, c.leftButton, c.bigIcon);
    const auto& a = f.area();
    const double left = a.originX, right = a.originX + a.actualWidth, top = a.originY;
    const double status = a.statusBarHeight;
    // The middle of the 85-high bar, below the status band. With a band of 38.4 starting at 0 this
    // is 80.9.
    const double barY = top + status + 42.5;
    const std::string at = std::string(c.device) + (c.leftButton ? " +left" : "") + (c.bigIcon ? " +big" : "");

    EXPECT_NEAR(rig.bar->statusBarHeight, status, kTol);
    // A zero height would let the band checks pass without showing that the bar makes room for it.
    EXPECT_GT(status, 0) << at;
    expectBox(f.bounds("appbar status"), left, top, a.actualWidth, status, at + " band");
    expectBox(f.bounds("appbar bar"), left, top + status, a.actualWidth, 85, at + " bar");
    expectBox(f.bounds("appbar shadow"), left, top + status + 85, a.actualWidth, 6, at + " shadow");
    // The title starts 36 in from the visible edge, or 115 when a left button takes that place.
    EXPECT_NEAR(rig.bar->appbar->contentBounds().left, left + (c.leftButton ? 115 : 36), kTol) << at;
    EXPECT_NEAR(rig.bar->appbar->contentBounds().center().y, barY, kTol) << at;

    if (c.leftButton) {
        // A margin of 24 plus half of the 38-wide icon gives its centre.
        expectCentre(f.bounds("appbar left arrow_back"), left + 24 + 19, barY, 38, at + " back icon");
        expectCentre(f.bounds("appbar left touch"), left + 24 + 19, barY, 48, at + " back touch");
    } else {
        EXPECT_FALSE(f.named("appbar left touch")) << at;
    }
    // Centre of the rightmost button: its margin plus half an icon from the right edge. On the
    // Android phone that is 672 - 43 = 629, or 645 with the big icon, whose margin is 8.
    const double first = right - ((c.bigIcon ? 8 : 24) + 19);
    const char* icons[] = {"more_vert", "palette", "notification"};
    for (int i = 0; i < 3; ++i) {
        // The step equals the width of a touch area, so neighbours meet without gap or overlap:
        // centres at 629, 561 and 493 on the phone.
        const double x = first - 68 * i;
        const std::string name = std::string("appbar right ") + icons[i];
        expectCentre(f.bounds(name), x, barY, 38, at + " " + icons[i]);
        expectCentre(f.bounds(name + " touch"), x, barY, 68, at + " " + icons[i] + " touch");
        EXPECT_NEAR(f.named(name)->alpha(), 0.8, 1e-9);
    }
    ASSERT_TRUE(rig.bar->rightPadding);
    // The padding reaches from the right edge to the left edge of the last touch area. With
    // centres at 629, 561 and 493 that edge is 459, so the padding is 672 - 459 = 213.
    EXPECT_NEAR(*rig.bar->rightPadding, right - (first - 2 * 68 - 34), kTol) << at;

    // The menu hangs 5 left of and 5 below the first button's touch area.
    rig.openMenu();
    // With the first button at 629 the menu's right edge is 658 and its left edge 408. Its height
    // is three items of 60 plus a strip of 2 above and below, 184 in all.
    expectBox(f.bounds("appbar menu"), first + 34 - 5 - 250, barY + 34 + 5, 250, 60 * 3 + 4, at + " menu");
    const Box box = f.bounds("appbar menu");
    for (int i = 0; i < 3; ++i) {
        const char* keys[] = {"share", "rate", "games"};
        expectBox(f.bounds(std::string("appbar menu item ") + keys[i]), box.left, box.top + 2 + 60 * i, 250, 60,
                  at + " item");
        EXPECT_NEAR(rig.bar->itemTextMenuNavBar[static_cast<std::size_t>(i)]->contentBounds().left, box.left + 30, kTol);
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, BarGeometry,
                         ::testing::Values(GeometryCase{"android-phone", false, false},
                                           GeometryCase{"android-phone", true, true},
                                           GeometryCase{"iphone", false, true}, GeometryCase{"iphone", true, false},
                                           GeometryCase{"tablet", false, false}, GeometryCase{"tablet", true, true}),
                         [](const ::testing::TestParamInfo<GeometryCase>& p) {
                             std::string name = p.param.device;
                             // GoogleTest does not take hyphens in test names. The suffixes keep
                             // the two cases of one device apart, since names must be unique.
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name + (p.param.leftButton ? "_back" : "") + (p.param.bigIcon ? "_big" : "");
                         });

TEST(AppBar, TheTreeDumpShowsItsGeometry) {
    UiFixture f(profile("android-phone"));
    BarRig rig(f);
    // The phone shows 96 to 672 of the 768-wide content area. 24 dp of status bar at 3 px a dp,
    // 1.875 px a unit: 38.4 units.
    const std::string dump = engine::dumpTree(f.stage());
    // The dump is compared as text, so these lines also pin the names, the rounding and the order
    // of the fields.
    EXPECT_THAT(dump, ::testing::HasSubstr("Rect \"appbar status\" x=96 y=0 w=576 h=38.4"));
    EXPECT_THAT(dump, ::testing::HasSubstr("Rect \"appbar bar\" x=96 y=38.4 w=576 h=85"));
    EXPECT_THAT(dump, ::testing::HasSubstr("Rect \"appbar right more_vert touch\" x=595 y=46.9 w=68 h=68"));
    // The third button's centre is 493 across and 80.9 down; half an icon less gives 474 and 61.9.
    EXPECT_THAT(dump, ::testing::HasSubstr("Image \"appbar right notification\" path=\"assets/icon-font/notification.png\" x=474 y=61.9 w=38 h=38"));
    EXPECT_THAT(dump, ::testing::HasSubstr("Text \"appbar title\" text=\"Velmora\" x=132"));
    EXPECT_THAT(dump, ::testing::HasSubstr("Rect \"appbar shadow\" x=96 y=123.4 w=576 h=6"));
}

TEST(AppBar, WithoutRightButtonsHasNoRightPaddingAndTransparentBarKeepsItsIcons) {
    UiFixture f;
    engine::Group& view = f.runtime().scenes().current()->view();
    appbar::Options o;
    o.toolBarHeight = 85;
    o.isTransparent = true;
    appbar::ButtonRecord back;
    back.icon = "arrow_back";
    o.leftButton = back;
    o.parent = &view;
    auto bar = appbar::newNavigationBar(f.ctx(), nullptr, nullptr, o);
    // The padding is absent, not zero, when there is no right button to measure from.
    EXPECT_FALSE(bar->rightPadding);
    // Transparency applies to the background and the status band only; the icon and the shadow
    // stay shown.
    EXPECT_EQ(bar->back->alpha(), 0);
    EXPECT_EQ(f.named("appbar status")->alpha(), 0);
    EXPECT_TRUE(f.named("appbar left arrow_back")->isShown());
    EXPECT_TRUE(bar->shadow->isShown());
    // With no colour and no image the bar is the red gradient.
    ASSERT_TRUE(bar->back->fill().asLinear());
    EXPECT_EQ(bar->back->fill().asLinear()->top, (engine::Color{0.8235, 0.0117, 0, 1}));
}

TEST(AppBar, ReleaseAfterDriftingAwayDoesNothingReleaseInsideActsOnce) {
    UiFixture f;
    BarRig rig(f, true);
    const Point back = f.centreOf("appbar left touch");
    // Farther than the 48-wide touch area from the centre, then back and up: abandoned.
    f.down(back);
    // The limit is the full width of the touch area measured from its centre, so 49 is just past
    // 48. Coming back before the release does not revive the press.
    f.move({back.x + 49, back.y});
    f.move(back);
    f.up(back);
    const Point palette = f.centreOf("appbar right palette touch");
    f.down(palette);
    // The same rule on the other axis and for a right button: 69 is just past its 68.
    f.move({palette.x, palette.y + 69});
    f.up({palette.x, palette.y + 69});
    EXPECT_TRUE(rig.ran.empty());

    f.down(back);
    // Outside the drawn touch area, which ends 24 from its centre, yet within the limit of 48, so
    // the release still counts.
    f.move({back.x + 40, back.y + 20});
    f.up({back.x + 40, back.y + 20});
    f.down(palette);
    // Likewise 60 is beyond the half width of 34 but within 68.
    f.move({palette.x + 60, palette.y});
    f.up({palette.x + 60, palette.y});
    EXPECT_THAT(rig.ran, ::testing::ElementsAre("back", "palette"));
}

TEST(AppBarMenu, ATouchOnTheBoxBetweenItemsDoesNothing) {
    UiFixture f;
    BarRig rig(f);
    rig.openMenu();
    const Box box = f.bounds("appbar menu");
    // The box's edge strips lie outside every item.
    f.tap({box.center().x, box.top + 1});
    // Each strip is 2 high, so a point 1 in from the edge is on the box but on no item.
    f.tap({box.center().x, box.bottom - 1});
    f.advance(400);
    EXPECT_TRUE(rig.ran.empty());
    // The box takes the touch itself: no item runs, and the menu does not close as it does for a
    // touch outside.
    EXPECT_EQ(rig.bar->menuState(), appbar::NavigationBar::MenuState::Open);
    EXPECT_TRUE(rig.menuLayer().isVisible());
}

TEST(AppBarMenu, AnItemActsOnlyOnceTheMenuHasClosed) {
    UiFixture f;
    BarRig rig(f);
    rig.openMenu();
    f.tap(f.centreOf("appbar menu item rate"));
    // The catcher goes at once; the action waits for the end of the close.
    EXPECT_FALSE(rig.bar->catcher->isVisible());
    // The two steps bracket the end of the close: the action has not run after 230 ms and has run
    // by 270 ms.
    f.advance(230);
    EXPECT_TRUE(rig.ran.empty());
    EXPECT_TRUE(rig.menuLayer().isVisible());
    f.advance(40);
    EXPECT_THAT(rig.ran, ::testing::ElementsAre("rate"));
    EXPECT_FALSE(rig.menuLayer().isVisible());
    // A closed menu rests at a tiny scale, not zero, and is hidden by its alpha and visibility as
    // well.
    EXPECT_NEAR(rig.menuLayer().xScale(), 0.001, 1e-9);
    EXPECT_EQ(rig.menuLayer().alpha(), 0);

    // The item is pressable again.
    rig.openMenu();
    f.tap(f.centreOf("appbar menu item share"));
    f.advance(300);
    // `ran` keeps growing over the test, so the first action is still listed and each item has run
    // once.
    EXPECT_THAT(rig.ran, ::testing::ElementsAre("rate", "share"));
}

TEST(AppBarMenu, AToggleWhileOpeningTurnsBackFromWhereItIs) {
    UiFixture f;
    BarRig rig(f);
    f.tap(f.centreOf("appbar right more_vert touch"));
    f.advance(100);
    const double midway = rig.menuLayer().xScale();
    // Proves that the opening is under way and not finished, or the checks below would not test a
    // reversal.
    EXPECT_GT(midway, 0.3);
    EXPECT_LT(midway, 1);
    rig.bar->toggle();
    // One frame, so that the first step of the close can be compared with the scale before it.
    f.advance(engine::kFrameMs);
    // No jump: the close starts from the scale the opening had reached.
    EXPECT_LT(rig.menuLayer().xScale(), midway + 0.05);
    // The upper bound rules out a jump to full size before closing, and this lower one a jump
    // straight to the closed scale.
    EXPECT_GT(rig.menuLayer().xScale(), midway - 0.2);
    f.advance(300);
    EXPECT_EQ(rig.bar->menuState(), appbar::NavigationBar::MenuState::Closed);
    EXPECT_FALSE(rig.menuLayer().isVisible());
    EXPECT_NEAR(rig.menuLayer().xScale(), 0.001, 1e-9);
}

TEST(AppBarMenu, TheCatcherSwallowsStrayTouchesFor200ms) {
    UiFixture f;
    BarRig rig(f);
    int underneath = 0;
    engine::Group& view = f.runtime().scenes().current()->view();
    auto below = std::make_shared<engine::Rect>(f.area().actualWidth, 300);
    below->setPosition(f.area().centre().x, 800);
    below->setTouchListener([&underneath](engine::TouchEvent& e) {
        // Counts only the start of a touch, so one tap adds one however many phases it has.
        if (e.phase == engine::TouchPhase::Began) ++underneath;
        return true;
    });
    // Index 0 puts the rectangle behind the bar, the overlay and the menu, so it receives a touch
    // only when nothing above takes it.
    view.insert(0, below);

    rig.openMenu();
    f.tap({100, 800});  // closes the menu
    EXPECT_EQ(underneath, 0);
    f.advance(150);
    f.tap({100, 800});  // lands on the catcher while the menu closes
    EXPECT_EQ(underneath, 0);
    EXPECT_TRUE(rig.ran.empty());
    // About 250 ms after the closing tap, past the 200 ms for which the catcher stays; the check
    // at 150 ms fell inside that time.
    f.advance(100);
    EXPECT_FALSE(rig.bar->catcher->isVisible());
    f.tap({100, 800});
    EXPECT_EQ(underneath, 1);
    EXPECT_EQ(rig.bar->menuState(), appbar::NavigationBar::MenuState::Closed);
}

// The menu texts, keys and layer are all given, but the overlay is null, so no menu is built and
// the first button falls back to its own action.
TEST(AppBarMenu, WithoutAnOverlayEveryRightButtonRunsItsOwnAction) {
    UiFixture f;
    engine::Group& view = f.runtime().scenes().current()->view();
    std::vector<std::string> ran;
    appbar::Options o;
    o.toolBarHeight = 85;
    o.parent = &view;
    appbar::ButtonRecord first;
    first.icon = "more_vert";
    first.rightButtonActionTable = [&ran] { ran.push_back("first"); };
    o.rightButton = {first};
    o.navBarMenuTexts = {"Condividere"};
    o.navBarMenuItems = {"share"};
    appbar::MenuLayer layer{view.add<engine::Group>(), {}};
    auto bar = appbar::newNavigationBar(f.ctx(), nullptr, &layer, o);
    f.tap(f.centreOf("appbar right more_vert touch"));
    EXPECT_FALSE(bar->hasMenu());
    EXPECT_THAT(ran, ::testing::ElementsAre("first"));
}

}  // namespace
}  // namespace velmora::testing
