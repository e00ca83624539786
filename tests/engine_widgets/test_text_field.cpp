/*
 * Checks the text helpers on plain strings first, then a whole text field on a headless runtime.
 * In the field tests, text, backspaces and submits are posted to the runtime and take effect at
 * flush(), reaching whichever field has the focus. The fixture records the events of its one field
 * in arrival order, so the tests can compare both the resulting text and the exact sequence of
 * phases.
 */
#include "engine/widgets/text_field.h"

#include "engine/widgets/text_editing.h"
#include "widget_runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace engine::widgets;
using widgets_test::Finger;

// lastCharacterStart() gives the byte offset where the last visible character begins, so the text
// before that offset is what a backspace leaves. For "perché", seven bytes long, the offset is 5
// and "perch" remains; for an empty text it is 0.
TEST(TextEditing, BackspaceTakesTheWholeCharacterAPersonSees) {
    struct Case {
        std::string text, left;
    };
    for (const Case& c : std::vector<Case>{
             {"", ""},
             {"a", ""},
             {"perché", "perch"},                       // é precomposed: two bytes
             {"citt\u00e0", "citt"},
             {"cosi\u0300", "cos"},                     // i + combining grave: one character
             {"ok\U0001F600", "ok"},                    // four-byte emoji
             {"\U0001F1EE\U0001F1F9", ""},              // the Italian flag: two code points
             {"a\U0001F468\u200D\U0001F469\u200D\U0001F467", "a"},  // a family, joined
         }) {
        // Names the text in a failure message, since all cases share one assertion.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.text.substr(0, lastCharacterStart(c.text)), c.left);
    }
}

// Unwanted bytes are dropped, not replaced, and the good text around them stays: after a lone lead
// byte the "(" is still kept, and an overlong or surrogate sequence vanishes whole.
TEST(TextEditing, OneLineInputKeepsOnlyWellFormedPrintableText) {
    struct Case {
        std::string in, out;
    };
    // The case with a zero byte passes its length, because a string built from the bare literal
    // would end at that byte.
    for (const Case& c : std::vector<Case>{
             {"già fatto", "già fatto"},
             {"due\nrighe\r", "duerighe"},
             {"tab\there", "tabhere"},
             {std::string("a\0b", 3), "ab"},
             {"bad\xC3(", "bad("},              // a lead byte with no continuation
             {"over\xC0\xAFlong", "overlong"},  // an overlong '/'
             {"sur\xED\xA0\x80rogate", "surrogate"},
             {"\xE2\x80\xA8sep", "sep"},        // line separator
         }) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(cleanLineInput(c.in), c.out);
    }
}

struct FieldFixture : ::testing::Test {
    std::unique_ptr<Runtime> rt = widgets_test::makeRuntime();
    std::shared_ptr<TextField> field;
    std::vector<TextFieldEvent> events;

    // Runs before each test, so every test starts with an empty, unfocused field and no recorded
    // events.
    void SetUp() override {
        TextFieldOptions o;
        o.width = 300;
        o.height = 44;
        o.placeholder = "Ricerca";
        field = rt->stage().overlayLayer().add<TextField>(*rt, o);
        field->setPosition(150, 100);
        field->addListener([this](const TextFieldEvent& e) { events.push_back(e); });
    }
    std::vector<TextFieldPhase> phases() const {
        std::vector<TextFieldPhase> out;
        for (const auto& e : events) out.push_back(e.phase);
        return out;
    }
    // Finds the placeholder among the field's children by its text and reports its visibility;
    // false also when no such child exists. The kind is tested before the cast, which is valid
    // only for a Text. The string must match the placeholder set in SetUp().
    bool placeholderShown() const {
        for (const auto& child : field->children())
            if (child->kind() == ObjectKind::Text && static_cast<const Text&>(*child).text() == "Ricerca")
                return child->isVisible();
        return false;
    }
};

TEST_F(FieldFixture, ATapFocusesAndTypedAccentedTextEditsByWholeCharacters) {
    EXPECT_TRUE(placeholderShown());
    rt->postText("x");  // no focus yet: goes nowhere
    rt->flush();
    EXPECT_EQ(field->text(), "");

    // The field starts at (150, 100) and is 300 by 44, so this point lies inside it.
    Finger(*rt).tap(200, 120);
    ASSERT_TRUE(field->hasFocus());
    rt->postText("perché");
    rt->postText(" è");
    rt->postText("\n");  // a line break types nothing and changes nothing
    rt->flush();
    EXPECT_EQ(field->text(), "perché è");
    EXPECT_FALSE(placeholderShown());
    // The first backspace takes the "è" and the second the space before it.
    rt->postDeleteBack();
    rt->postDeleteBack();
    rt->flush();
    EXPECT_EQ(field->text(), "perché");
    rt->postDeleteBack();
    rt->flush();
    EXPECT_EQ(field->text(), "perch");
    // Five letters are left, so the last three of the eight backspaces find an empty field and
    // must add no event.
    for (int i = 0; i < 8; ++i) rt->postDeleteBack();
    rt->flush();
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholderShown());

    // One TextChanged per edit that changed the text; none for the empty line break or the
    // backspaces on an empty field.
    std::vector<TextFieldPhase> expected{TextFieldPhase::FocusGained, TextFieldPhase::TextChanged,
                                         TextFieldPhase::TextChanged};
    // Three single backspaces so far plus the five that emptied the field. With the focus event
    // and the two insertions that makes eleven events.
    expected.insert(expected.end(), 3 + 5, TextFieldPhase::TextChanged);
    EXPECT_EQ(phases(), expected);
    // Index 0 is the focus and 1 the first insertion, so 2 is the second one. An event carries the
    // whole text of the field, not just the piece added.
    EXPECT_EQ(events[2].text, "perché è");
}

TEST_F(FieldFixture, ReturnSubmitsAndTheAppTakesTheFocusAway) {
    field->focus();
    rt->postText("amore|odiare");
    rt->postSubmit();
    rt->flush();
    ASSERT_EQ(events.back().phase, TextFieldPhase::Submitted);
    EXPECT_EQ(events.back().text, "amore|odiare");
    EXPECT_TRUE(field->hasFocus()) << "submitting alone does not end editing";

    // Takes the runtime rather than a field, so the caller need not know which field is being
    // edited.
    TextField::releaseFocus(*rt);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_FALSE(rt->hasTextInputTarget());
    EXPECT_EQ(events.back().phase, TextFieldPhase::FocusLost);
    rt->postText("more");
    rt->postSubmit();
    rt->flush();
    EXPECT_EQ(field->text(), "amore|odiare");
    // The last event is still the loss of focus, so neither the text nor the submit posted after
    // it reached the field.
    EXPECT_EQ(events.back().phase, TextFieldPhase::FocusLost);
}

TEST_F(FieldFixture, OnlyOneFieldHasTheFocus) {
    TextFieldOptions o;
    // This second field has no listener, so the recorded events belong to the fixture's field
    // alone.
    auto other = rt->stage().overlayLayer().add<TextField>(*rt, o);
    field->focus();
    other->focus();
    EXPECT_FALSE(field->hasFocus());
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(phases(), (std::vector{TextFieldPhase::FocusGained, TextFieldPhase::FocusLost}));
    rt->postText("b");
    rt->flush();
    EXPECT_EQ(other->text(), "b");
    EXPECT_EQ(field->text(), "");

    other->removeSelf();  // a removed field lets the input go
    EXPECT_FALSE(rt->hasTextInputTarget());
}

TEST_F(FieldFixture, TheCaretBlinksOnTheClockWhileFocused) {
    EXPECT_FALSE(field->isCaretShown());
    field->focus();
    EXPECT_TRUE(field->isCaretShown());
    // The extra millisecond puts the clock just past a blink, and the whole periods that follow
    // keep it there: hidden after 1, shown after 2, hidden after 3, which is the state in which
    // the typing below has to bring the caret back.
    rt->advance(TextField::kBlinkMs + 1);
    EXPECT_FALSE(field->isCaretShown());
    rt->advance(TextField::kBlinkMs);
    EXPECT_TRUE(field->isCaretShown());
    rt->advance(TextField::kBlinkMs);
    rt->postText("a");  // typing shows it again at once
    rt->flush();
    EXPECT_TRUE(field->isCaretShown());
    field->blur();
    rt->advance(3 * TextField::kBlinkMs);
    EXPECT_FALSE(field->isCaretShown());
}

}  // namespace
