// The keyboard focus: Tab and Shift+Tab through the controls in reading order, Enter and Space
// press what a tap presses, the arrows step adjustables and move in lists, the ring follows the
// focus; and alerts are announced as they appear.
#include "a11y_fixture.h"

#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text_field.h"

namespace engine::testing {
namespace {

// Adds two ways to observe the focus: the label of the node the tree marks as focused, and the
// ring drawn on the stage. Both are looked up afresh at each call, so they show the state after
// the latest key or frame.
class Keyboard : public A11yFixture {
protected:
    std::string focused() {
        // tree() returns by value; binding the loop to its nodes member keeps that temporary alive
        // until the loop ends.
        for (const auto& n : tree().nodes)
            if (n.focused) return n.label;
        return "(none)";
    }
    // Null until a ring has been made, so a test must check it before using it. The cast relies on
    // the object of that name being a Group.
    std::shared_ptr<Group> ring() {
        for (const auto& child : rt->stage().root().children())
            if (child->name() == "focus ring") return std::static_pointer_cast<Group>(child);
        return nullptr;
    }
};

// "second" is added before "first" to show that position decides the order. With three stops, the
// fourth Tab wraps round to "first", and Shift+Tab from there wraps back to "third".
TEST_F(Keyboard, TabMovesThroughTheControlsInReadingOrderAroundAndShiftTabBack) {
    control(screen(), "second", 400, 100);
    control(screen(), "first", 100, 100);
    text(screen(), "a text is not a stop", 100, 300);
    control(screen(), "disabled", 300, 300)->access().disabled = true;
    control(screen(), "third", 100, 500);
    int appKeys = 0;
    // Counts both phases: key() posts a Down and an Up, so the five presses below would give ten
    // calls if Tab reached the app.
    rt->addKeyListener([&appKeys](const KeyEvent&) { return ++appKeys, true; });

    std::vector<std::string> order;
    for (int i = 0; i < 4; ++i) {
        key("tab");
        order.push_back(focused());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third", "first"}));
    key("shift+tab");
    EXPECT_EQ(focused(), "third");
    EXPECT_EQ(appKeys, 0);  // Tab is the focus's, never the app's
    EXPECT_TRUE(pressed.empty());
}

TEST_F(Keyboard, EnterAndSpacePressTheFocusedControlOnceAsATapDoesAndOtherwiseGoOnToTheApp) {
    control(screen(), "star", 100, 100);
    // A covering object that takes touches sits over "covered": a press there is what a tap does.
    control(screen(), "covered", 400, 100);
    // Same size and place as "covered" and added after it, so it lies on top; returning true takes
    // the touch.
    auto cover = screen().add<Rect>(100, 60);
    cover->setPosition(400, 100);
    cover->setTouchListener([](TouchEvent&) { return true; });
    std::vector<std::string> appKeys;
    rt->addKeyListener([&appKeys](const KeyEvent& k) {
        // Down alone is recorded, otherwise one key() would be listed twice.
        if (k.phase == KeyPhase::Down) appKeys.push_back(k.keyName);
        return true;
    });

    key("enter");  // nothing focused: the app's
    key("tab");
    key("enter");
    key("space");
    // The focus moves to "covered", but the Enter after it presses nothing, as the cover takes the
    // touch. That Enter is not handed on to the app either, so the app's list keeps just the first
    // one.
    key("tab");
    key("enter");
    EXPECT_EQ(pressed, (std::vector<std::string>{"star", "star"}));
    EXPECT_EQ(appKeys, (std::vector<std::string>{"enter"}));
}

TEST_F(Keyboard, UpAndDownMoveWithinAListScrollingTheFocusIntoViewAndStepAnAdjustable) {
    widgets::ScrollViewOptions o;
    o.top = 100;
    o.width = 768;
    o.height = 200;
    auto list = screen().add<widgets::ScrollView>(*rt, o);
    // Rows are 70 apart in a window 200 tall. Row 8 is centred at 30 + 490 = 520 in the content,
    // so it can be seen only after scrolling.
    for (int i = 0; i < 8; ++i) control(list->content(), "row " + std::to_string(i + 1), 384, 30 + 70.0 * i);
    int size = 10;
    auto card = control(screen(), "size", 384, 600, AccessRole::Adjustable);
    // The value is asked for through a function, so the dump shows the size as it is then, not as
    // it was when the card was made.
    card->access().valueOf = [&size] { return std::to_string(size); };
    card->access().adjust = [&size](int step) { size += step; };

    key("tab");
    // Tab has landed on row 1, so seven steps down reach row 8.
    for (int i = 0; i < 7; ++i) key("down");
    EXPECT_EQ(focused(), "row 8");
    key("down");  // the end of the list: it stays
    EXPECT_EQ(focused(), "row 8");
    const Box shown = list->contentBounds();
    // The tree is kept in a local because find() gives a pointer, which must not outlast the tree
    // it came from.
    const AccessTree t = tree();
    const AccessNode* row = t.find(rt->accessibility().focusedId());
    ASSERT_TRUE(row);
    EXPECT_GE(row->bounds.top, shown.top - 1e-6);  // scrolled into the list's window
    EXPECT_LE(row->bounds.bottom, shown.bottom + 1e-6);
    key("enter");
    EXPECT_EQ(pressed, (std::vector<std::string>{"row 8"}));
    key("up");
    EXPECT_EQ(focused(), "row 7");

    key("tab");  // row 8
    key("tab");
    ASSERT_EQ(focused(), "size");
    // On an adjustable, up adds a step and down takes one away: 10 + 1 + 1 - 1 = 11.
    key("up");
    key("up");
    key("down");
    EXPECT_EQ(size, 11);
    EXPECT_NE(rt->accessibility().dump().find(R"(adjustable "size" focused value="11")"), std::string::npos);
}

TEST_F(Keyboard, TheRingIsDrawnAroundTheFocusAndGoesWhenTheFocusedObjectHidesOrGoes) {
    auto star = control(screen(), "star", 300, 300);
    auto other = control(screen(), "other", 300, 500);
    EXPECT_FALSE(ring());
    key("tab");
    // The ring follows the focus as frames run, so time is advanced before it is looked at, here
    // and after each change below.
    rt->advance(20);
    ASSERT_TRUE(ring());
    EXPECT_TRUE(ring()->isVisible());
    const Box b = ring()->contentBounds();
    const Box s = star->contentBounds();
    EXPECT_LT(b.left, s.left);
    EXPECT_GT(b.right, s.right);
    EXPECT_LT(b.top, s.top);
    EXPECT_GT(b.bottom, s.bottom);
    EXPECT_FALSE(tree().find(ring()->id()));  // the ring is no node of its own

    // Hiding the focused control clears the focus. The ring stays on the stage and is merely made
    // invisible, which is why ring() can still be dereferenced.
    star->setVisible(false);
    rt->advance(20);
    EXPECT_EQ(focused(), "(none)");
    EXPECT_FALSE(ring()->isVisible());
    key("tab");
    EXPECT_EQ(focused(), "other");
    // The local pointer keeps the object alive, so it is leaving the display tree, not being
    // destroyed, that ends the focus. Id 0 stands for no focus.
    other->removeSelf();
    rt->advance(20);
    EXPECT_EQ(rt->accessibility().focusedId(), 0u);
    EXPECT_FALSE(ring()->isVisible());
}

// Two kinds of focus are at work: the keyboard focus that Tab moves, and the field's own hold on
// typing, which hasFocus() reports. They can be on different objects.
TEST_F(Keyboard, WhileAFieldTakesTypingItKeepsEnterAndSpaceUnlessTheFocusIsOnAnotherControl) {
    widgets::TextFieldOptions fo;
    fo.placeholder = "Ricerca";
    auto field = screen().add<widgets::TextField>(*rt, fo);
    field->setPosition(100, 100);
    int submits = 0;
    field->addListener([&submits](const widgets::TextFieldEvent& e) {
        if (e.phase == widgets::TextFieldPhase::Submitted) ++submits;
    });
    control(screen(), "done", 600, 120);

    key("tab");  // the field
    key("enter");  // a tap on it: it takes the typing
    ASSERT_TRUE(field->hasFocus());
    // One press of Enter is posted as a key and then a submit, with no flush between, so that both
    // are handled as a pair.
    rt->postKey({"enter", KeyPhase::Down});
    rt->postSubmit();
    rt->flush();
    EXPECT_EQ(submits, 1);
    key("tab");  // the button; the field still takes the typing
    // Enter and Space each press the button, and the submit and the text that come with them must
    // be swallowed too; otherwise submits would reach 2 and the field would hold a space.
    rt->postKey({"enter", KeyPhase::Down});
    rt->postSubmit();
    rt->postKey({"space", KeyPhase::Down});
    rt->postText(" ");
    rt->flush();
    EXPECT_EQ(pressed, (std::vector<std::string>{"done", "done"}));
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(field->text(), "");
    rt->postText(" ");  // typed later, on its own: the field's
    rt->flush();
    EXPECT_EQ(field->text(), " ");
    // The placeholder serves as the field's label, and what was typed as its value.
    EXPECT_NE(rt->accessibility().dump().find(R"(text field "Ricerca" value=" ")"), std::string::npos);
}

// The group has no label, so what is announced comes from the text in it. Three announcements are
// due: on appearing, on the new words, and on appearing again with the same words.
TEST_F(Keyboard, AnAlertIsAnnouncedAsItAppearsAndAgainWhenItsWordsChange) {
    std::vector<std::string> said;
    const auto id = rt->accessibility().addAnnounceListener([&said](const std::string& s) { said.push_back(s); });
    auto notice = screen().add<Group>();
    notice->access().role = AccessRole::Alert;
    auto words = text(*notice, "Frase copiata", 384, 900);
    notice->setAlpha(0);
    rt->advance(50);
    EXPECT_TRUE(said.empty());
    // Any showing is enough to announce it; going on from 0.2 to 1 must not repeat it.
    notice->setAlpha(0.2);  // fading in
    rt->advance(50);
    notice->setAlpha(1);
    rt->advance(50);
    words->setText("Autore rimosso");
    rt->advance(50);
    notice->setAlpha(0);
    rt->advance(50);
    notice->setAlpha(1);
    rt->advance(50);
    EXPECT_EQ(said, (std::vector<std::string>{"Frase copiata", "Autore rimosso", "Autore rimosso"}));
    // The listener refers to the local said, while the runtime belongs to the fixture and outlives
    // this body, so it is removed before said goes.
    rt->accessibility().removeListener(id);
}

}  // namespace
}  // namespace engine::testing
