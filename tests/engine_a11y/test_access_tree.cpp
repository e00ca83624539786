// The accessibility tree derived from the display tree: what becomes a node, what a control says
// for the texts on it, what a panel hides, the reading order and the dump's line format.
#include "a11y_fixture.h"

#include "engine/widgets/scroll_view.h"

#include <regex>

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// Nine controls and texts go in and three nodes come out. lines() gives them back as role and
// label in reading order, so comparing the exact list checks each omission as well.
TEST_F(A11yFixture, ShownControlsTapZonesAndTextsAreNodesHiddenAndOffScreenOnesAreNot) {
    control(screen(), "shown", 100, 100);
    control(screen(), "not visible", 250, 100)->setVisible(false);
    control(screen(), "transparent", 400, 100)->setAlpha(0);
    // Alpha 0 by itself removes a control, as with "transparent" above. Being hit-testable keeps
    // this one, since it can still be pressed.
    auto zone = control(screen(), "tap zone", 550, 100);
    zone->setAlpha(0);
    zone->setHitTestable(true);
    // The control put in here is opaque itself; the group's alpha 0 has to carry down to it.
    auto faded = screen().add<Group>();
    faded->setAlpha(0);
    control(*faded, "in a faded group", 100, 300);
    // The tablet is 768 wide, so a control spanning x 4950 to 5050 lies wholly outside it.
    control(screen(), "off the screen", 5000, 300);
    auto decoration = screen().add<Group>();
    decoration->access().hidden = true;
    text(*decoration, "caption of a hidden group", 400, 300);
    text(screen(), "a text", 100, 500);
    text(screen(), "", 400, 500);
    EXPECT_EQ(lines(), (Lines{"button shown", "button tap zone", "text a text"}));
}

// A control can absorb a text in two ways: as its own descendant, or as a sibling lying on it. A
// sibling is dropped when the control's words already hold it, and lends its words when the
// control has none; otherwise it stays a node.
TEST_F(A11yFixture, AControlSaysTheTextsBelowItAndTheCaptionsLyingOnItThatItsWordsHold) {
    auto row = screen().add<Group>();
    row->access().role = AccessRole::Button;
    row->access().label = "Sport";
    text(*row, "Sport", 100, 100);
    text(*row, "89", 600, 100);  // below the row: said by it, whatever its words
    // With no label, the group is named by its texts joined with a space: "Sì" and "grazie" give
    // "Sì grazie".
    auto unnamed = screen().add<Group>();
    unnamed->access().role = AccessRole::Button;
    text(*unnamed, "Sì", 100, 300);
    text(*unnamed, "grazie", 200, 300);

    text(screen(), "SALVA", 100, 500);
    control(screen(), "Salva", 100, 500);       // drawn over its caption, says it in other case
    // The hint counts among the control's words: "1707" is not in the label "Tutte le frasi" but
    // is in "1707 frasi", so the caption is not read a second time.
    text(screen(), "1707", 400, 500);
    control(screen(), "Tutte le frasi", 400, 500)->access().hint = "1707 frasi";
    text(screen(), "Nuovo", 600, 500);
    control(screen(), "Cerca", 600, 500);       // on it, but not in its words: still read
    text(screen(), "Accanto", 100, 700);
    // This control spans x 250 to 350. lines() then prints the role, a space and an empty label,
    // hence the trailing space in "button " below.
    control(screen(), "", 300, 700);            // nothing lies on it: unnamed
    text(screen(), "Sopra", 500, 700);
    control(screen(), "", 500, 700);            // unnamed: takes the caption on it
    EXPECT_EQ(lines(), (Lines{"button Sport", "button Sì grazie", "button Salva", "button Tutte le frasi", "button Cerca",
                              "text Nuovo", "text Accanto", "button ", "button Sopra"}));
}

// Later children are drawn over earlier ones, so the order of the additions matters here: "under"
// must come before the panel and "above" after it.
TEST_F(A11yFixture, AShownPanelHidesWhatIsDrawnUnderItButNotWhatIsAboveIt) {
    control(screen(), "under", 100, 100);
    auto panel = screen().add<Group>();
    // Centred at (384, 512), the sheet covers 0 to 768 by 0 to 1024, the whole tablet.
    auto sheet = panel->add<Rect>(768, 1024);
    sheet->setPosition(384, 512);
    panel->access().modal = true;
    control(*panel, "on the panel", 100, 200);
    control(screen(), "above", 100, 300);
    EXPECT_EQ(lines(), (Lines{"button on the panel", "button above"}));

    // The sheet now spans x 1616 to 2384 or further right, clear of the 768-wide screen. The panel
    // is still flagged modal but hides nothing, and its own control leaves the screen with it.
    panel->setX(2000);  // slid away to the side, as a closed panel waits
    EXPECT_EQ(lines(), (Lines{"button under", "button above"}));
    panel->setX(0);
    panel->setVisible(false);
    EXPECT_EQ(lines(), (Lines{"button under", "button above"}));

    // The system layer's modality reaches further than a panel's: the scene drops out altogether,
    // "above" included.
    control(rt->stage().systemLayer(), "system alert button", 300, 500);
    rt->stage().setSystemModal(true);
    EXPECT_EQ(lines(), (Lines{"button system alert button"}));
}

TEST_F(A11yFixture, TheScreenIsReadInLinesTopToBottomEachLeftToRightAndAListAsOneBlock) {
    // Added right to left and 5 units apart in height, the two still count as one line, so x puts
    // the title first although its y is larger.
    text(screen(), "right of the top line", 600, 100);
    text(screen(), "title", 100, 105);
    // Resized about its centre, the card spans y 200 to 800 and so comes before the texts on it.
    // Its label holds neither "quote" nor "author", so both stay nodes.
    auto card = control(screen(), "card", 384, 500, AccessRole::Adjustable);
    static_cast<Rect&>(*card).setSize(600, 600);
    text(screen(), "quote", 384, 500);
    text(screen(), "author", 384, 700);
    control(screen(), "previous", 100, 760);
    control(screen(), "next", 660, 760);

    widgets::ScrollViewOptions o;
    o.left = 0;
    o.top = 850;
    o.width = 768;
    o.height = 174;
    auto list = screen().add<widgets::ScrollView>(*rt, o);
    for (int i = 0; i < 5; ++i) control(list->content(), "row " + std::to_string(i + 1), 384, 30 + 70.0 * i);
    // Centred at y 990, this button is higher than row 3, centred at 850 + 170 = 1020, and rows 4
    // and 5 lie lower still. Sorted by height alone it would split the list; as one block, the
    // list ends first.
    control(screen(), "below beside the list", 700, 990);
    EXPECT_EQ(lines(), (Lines{"text title", "text right of the top line", "adjustable card", "text quote", "text author",
                              "button previous", "button next", "button row 1", "button row 2", "button row 3",
                              "button row 4", "button row 5", "button below beside the list"}));

    // Seven nodes precede the list, so row 5 has index 7 + 4 = 11. The label is asserted first, so
    // that a changed order stops the test before another node is examined.
    const AccessTree t = tree();
    const auto* far = &t.nodes[11];
    ASSERT_EQ(far->label, "row 5");
    EXPECT_EQ(far->list, 0);
    EXPECT_TRUE(far->visible.empty());  // scrolled below the list's window, and still there
}

TEST_F(A11yFixture, OnlyTheCurrentSceneIsRead) {
    rt->scenes().registerScene("next", [] { return std::make_unique<PlainScene>(); });
    control(screen(), "first scene", 100, 100);
    rt->scenes().gotoScene("next", 200);
    rt->flush();
    // After the flush the incoming scene is already the current one, so screen() returns its view
    // and this control goes there.
    control(screen(), "second scene", 100, 200);
    rt->advance(50);  // both show while they cross-fade
    // 50 of the 200 ms have passed. Without this check the test could pass merely because the
    // first scene had already gone.
    ASSERT_TRUE(rt->scenes().inTransition());
    EXPECT_EQ(lines(), (Lines{"button second scene"}));
}

TEST_F(A11yFixture, EachNodeIsOneLineOfRoleLabelStatesAndGeometry) {
    // The geometry is the same in each case: a 100 x 60 control centred at (100, 100) starts at x
    // = 100 - 50 = 50 and y = 100 - 30 = 70. On reads "checked" on the button, Off reads "off" on
    // the switch, and a quote within a label is escaped.
    const struct {
        AccessRole role;
        const char* label;
        void (*set)(AccessInfo&);
        const char* line;
    } cases[] = {
        {AccessRole::Button, "Aggiungi ai preferiti", [](AccessInfo& a) { a.toggle = AccessToggle::On; },
         R"(button "Aggiungi ai preferiti" checked x=50 y=70 w=100 h=60)"},
        {AccessRole::Switch, "Blocca le notifiche", [](AccessInfo& a) { a.toggle = AccessToggle::Off; },
         R"(switch "Blocca le notifiche" off x=50 y=70 w=100 h=60)"},
        {AccessRole::ListItem, "Foto 12", [](AccessInfo& a) { a.selected = true; },
         R"(list item "Foto 12" selected x=50 y=70 w=100 h=60)"},
        {AccessRole::Adjustable, "Ore", [](AccessInfo& a) { a.value = "08"; }, R"(adjustable "Ore" value="08" x=50 y=70 w=100 h=60)"},
        {AccessRole::TextField, "Cerca \"amore\"", [](AccessInfo& a) { a.disabled = true; },
         R"(text field "Cerca \"amore\"" disabled x=50 y=70 w=100 h=60)"},
        {AccessRole::Image, "Ruota il telefono", [](AccessInfo&) {}, R"(image "Ruota il telefono" x=50 y=70 w=100 h=60)"},
        {AccessRole::Alert, "Frase copiata", [](AccessInfo&) {}, R"(alert "Frase copiata" x=50 y=70 w=100 h=60)"},
    };
    // Inside the quotes a backslash is taken together with the character after it, so the escaped
    // quotes around "amore" do not end the label early. States are optional, geometry is not.
    const std::regex format(R"(^(button|switch|text field|adjustable|list item|image|text|alert) "(\\.|[^"\\])*"( \S+)* x=\S+ y=\S+ w=\S+ h=\S+$)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The previous case's control must go, or the dump would hold more than one line.
        screen().removeChildren();
        auto o = control(screen(), c.label, 100, 100, c.role);
        c.set(o->access());
        const std::string dump = rt->accessibility().dump();
        EXPECT_EQ(dump, std::string(c.line) + "\n");
        // Tried on the expected line, which has no newline; the equality above has already tied
        // that line to the dump.
        EXPECT_TRUE(std::regex_match(c.line, format));
    }
}

}  // namespace
}  // namespace engine::testing
