// The line-script interpreter: commands from the registry, errors with their line number, and the
// built-in commands against a small scene.
#include "simulator/script/engine_commands.h"
#include "simulator/script/interpreter.h"

#include "engine/press_control.h"
#include "engine/shapes.h"
#include "engine/text.h"
#include "engine/widgets/scroll_view.h"
#include "tests/support/headless_app.h"

#include <gtest/gtest.h>

#include <sstream>

namespace simulator {
namespace {

using namespace engine;

// Stands in for a focused text field: typed text is appended, so one script can build it up over
// several commands, and submits are counted.
struct Field : TextInputTarget {
    std::string text;
    int submits = 0;
    void onTextInput(const std::string& utf8) override { text += utf8; }
    void onDeleteBack() override {}
    void onSubmit() override { ++submits; }
};

// The streams and `pressed` keep growing across run() calls within one test, so a test that checks
// `err` after more than one failing script clears it in between. Each test gets a fixture of its
// own.
struct ScriptTest : ::testing::Test {
    testsupport::HeadlessApp app;
    CommandRegistry commands;
    SessionState session;
    std::ostringstream out, err;
    std::vector<std::string> pressed;

    void SetUp() override {
        registerEngineCommands(commands, session);
        struct Menu : Scene {
            explicit Menu(ScriptTest& t) : test(t) {}
            ScriptTest& test;
            void create(const SceneEvent&) override {
                // The rows are 300 by 80 around x 384, with centres at y 300 and 400. They cover y
                // 260 to 340 and 360 to 440, so a tap at 384,300 can only reach the first.
                for (int i = 0; i < 2; ++i) {
                    const std::string label = i ? "Dopo" : "Prima";
                    auto row = view().add<Rect>(300, 80);
                    row->setPosition(384, 300 + 100 * i);
                    auto text = view().add<Text>(test.app.runtime().fontLibrary(), TextOptions(label, "DejaVuSans.ttf", 28));
                    text->setPosition(384, 300 + 100 * i);
                    PressOptions o;
                    // `label` is captured by value because the handler runs long after this loop
                    // pass has ended.
                    o.onRelease = [this, label](PressControl&) { test.pressed.push_back(label); };
                    PressControl::attach(*row, o);
                    row->setName(i ? "row two" : "row one");
                    // At alpha 0 the row draws nothing; the hit-testable flag keeps it able to
                    // take touches, so tests can tap a zone that has no picture of its own.
                    row->setAlpha(0);
                    row->setHitTestable(true);
                }
                // This one is in the tree but not visible, so a tap by its name has to fail just
                // as it does for a name that does not exist.
                auto hidden = view().add<Rect>(300, 80);
                hidden->setName("hidden row");
                hidden->setVisible(false);
            }
            void dumpScreen(ScreenDump& d) const override { d.add("rows", "2"); }
        };
        app.scenes().registerScene("menu", [this] { return std::make_unique<Menu>(*this); });
        app.scenes().gotoScene("menu");
        // Lets the scene change go through before the test body runs its first script.
        app.runtime().flush();
    }
    // Gives back the interpreter's exit code, 0 on success. The name passed here is the prefix of
    // each error message.
    int run(const std::string& script) {
        std::istringstream in(script);
        return runScript(in, "test.txt", commands, app.runtime(), app.input(), out, err);
    }
};

TEST_F(ScriptTest, UnknownCommandsAndBadArgumentsStopWithTheLineNumber) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"wait 10\n\n# a comment\nfly 3\nwait 10\n", "test.txt:4: unknown command \"fly\"\n"},
        {"dump scene\ndump prefs\n", "test.txt:2: unknown command \"dump prefs\"\n"},
        {"wait soon\n", "test.txt:1: bad time \"soon\": not a number\n"},
        {"wait -5\n", "test.txt:1: bad time \"-5\": must not be negative\n"},
        {"wait 2592000001\n", "test.txt:1: bad time \"2592000001\": at most 2592000000 (30 days of app time)\n"},
        {"drag 1 2 3 4 999999999\n", "test.txt:1: bad time \"999999999\": at most 60000 (a minute of dragging)\n"},
        {"drag 1 2 3 4 -1\n", "test.txt:1: bad time \"-1\": must not be negative\n"},
        {"shot /no/such/folder/x.png\n",
         "test.txt:1: cannot write /no/such/folder/x.png: the folder /no/such/folder does not exist\n"},
        {"shot /dev/full\n", "test.txt:1: cannot write /dev/full: No space left on device\n"},
        {"tap 10\n", "test.txt:1: no visible text \"10\"\n"},
        {"tap 1 2 3\n", "test.txt:1: usage: tap X Y | tap \"TEXT\" | tap @NAME\n"},
        {"tap @\n", "test.txt:1: usage: tap @NAME\n"},
        {"tap @row three\n", "test.txt:1: no visible object named \"row three\"\n"},
        {"tap @hidden row\n", "test.txt:1: no visible object named \"hidden row\"\n"},
        {"key pageup\n", "test.txt:1: unknown key \"pageup\" (back, escape, enter, space, tab, shift+tab, up, down, left, "
                          "right, deleteBack, one character or ctrl+CHAR)\n"},
        {"rotate upside-down\n", "test.txt:1: bad orientation \"upside-down\" (landscape or portrait)\n"},
        {"tap \"Prima\n", "test.txt:1: unterminated quote\n"},
        {"type ciao\n", "test.txt:1: no text field has the keyboard focus\n"},
        {"resume\n", "test.txt:1: the app is not suspended\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The stream accumulates, and the comparison below is with the whole text.
        err.str("");
        EXPECT_EQ(run(c.script), kScriptErrorExit);
        EXPECT_EQ(err.str(), c.message);
    }
}

TEST_F(ScriptTest, TapsByTextAndByPointAndDumps) {
    EXPECT_EQ(run("tap \"Dopo\"\ntap 384 300\ndump scene\ndump texts\n"), 0) << err.str();
    EXPECT_EQ(pressed, (std::vector<std::string>{"Dopo", "Prima"}));
    const std::string text = out.str();
    // rfind from position 0 tests for a prefix: the scene name must come first, then the texts.
    // The match stops at `x=` so that it doesn't depend on the font's measurements.
    EXPECT_EQ(text.rfind("menu\n\"Prima\" x=", 0), 0u) << text;
    EXPECT_NE(text.find("\n\"Dopo\" x="), std::string::npos);
}

TEST_F(ScriptTest, TapsAnInvisibleTapZoneByNameAndDumpsTheScreen) {
    EXPECT_EQ(run("tap @row two\ntap @row one\ndump screen\n"), 0) << err.str();
    EXPECT_EQ(pressed, (std::vector<std::string>{"Dopo", "Prima"}));
    EXPECT_EQ(out.str(), "scene=menu\nrows=2\n");
}

// A list of 30 rows of 100 units in a view 400 high: the far ones are off the screen until the
// script scrolls to them, as a person would before touching one.
TEST_F(ScriptTest, RevealScrollsAListUntilTheItemShows) {
    // The view spans y 100 to 500 on the screen, over content 3000 high, which is 30 rows of 100.
    auto view = app.stage().overlayLayer().add<widgets::ScrollView>(
        app.runtime(), widgets::ScrollViewOptions{0, 100, 768, 400, 3000.0});
    for (int i = 1; i <= 30; ++i) {
        auto row = view->content().add<Rect>(768, 90);
        // With the anchor at the top left, row i starts at content y 100 * (i - 1): item 25 covers
        // 2400 to 2490, far below the 400 that show at first.
        row->setAnchor(0, 0);
        row->setPosition(0, 100.0 * (i - 1));
        row->setName("item " + std::to_string(i));
        PressOptions o;
        o.onRelease = [this, i](PressControl&) { pressed.push_back(std::to_string(i)); };
        PressControl::attach(*row, o);
    }
    // A tap does not scroll by itself: the item exists but is off the screen, so the script stops.
    // Had it pressed anything, the list checked below would hold an extra entry.
    EXPECT_EQ(run("tap @item 25\n"), kScriptErrorExit);
    EXPECT_EQ(run("reveal @item 25\nwait 300\ntap @item 25\nreveal @item 2\nwait 300\ntap @item 2\n"), 0) << err.str();
    EXPECT_EQ(pressed, (std::vector<std::string>{"25", "2"}));
    // Item 2 starts at content y 100, so an offset of -100 puts it exactly at the view's top edge.
    // Offset 0 would show it too; the check pins that coming back from item 25 scrolls no further
    // than needed.
    EXPECT_DOUBLE_EQ(view->contentOffset(), -100) << "item 2 just fits at the top";

    err.str("");
    // This row exists, but in the menu scene and outside a scroll view, so the message differs
    // from the one for an unknown name below.
    EXPECT_EQ(run("reveal @row one\n"), kScriptErrorExit);
    EXPECT_EQ(err.str(), "test.txt:1: \"row one\" is not in a list on the screen\n");
    err.str("");
    EXPECT_EQ(run("reveal @item 31\n"), kScriptErrorExit);
    EXPECT_EQ(err.str(), "test.txt:1: no object named \"item 31\"\n");
}

TEST_F(ScriptTest, DumpTreeShowsNamesBoundsAndAlpha) {
    // Child 0 is the first row, since create() adds each row before its text. The new alpha
    // replaces the 0 set there.
    app.scenes().find("menu")->view().child(0)->setAlpha(0.5);
    EXPECT_EQ(run("dump tree\n"), 0);
    // Bounds are printed from the top left corner: 384 - 300 / 2 = 234 and 300 - 80 / 2 = 260.
    EXPECT_NE(out.str().find("    Rect \"row one\" x=234 y=260 w=300 h=80 alpha=0.5\n"), std::string::npos) << out.str();
}

TEST_F(ScriptTest, RegisteredCommandsNeedNoChangeToTheInterpreter) {
    int greeted = 0;
    commands.add("dump greeting", "dump greeting", [&](ScriptContext& c) { c.out << "ciao\n"; });
    commands.add("greet", "greet NAME", [&](ScriptContext& c) {
        c.expectArgs(1, 1, "greet NAME");
        // Counts only if the quoted words arrive as one argument, without their quotes.
        greeted += c.args[0] == "Anna Maria" ? 1 : 0;
    });
    EXPECT_EQ(run("greet \"Anna Maria\"\ndump greeting\n"), 0) << err.str();
    EXPECT_EQ(greeted, 1);
    EXPECT_EQ(out.str(), "ciao\n");
}

TEST_F(ScriptTest, TypeSubmitSystemEventsAndExit) {
    auto field = std::make_shared<Field>();
    app.runtime().setTextInputTarget(field);
    std::vector<std::string> events;
    app.runtime().addSystemEventListener([&](const SystemEvent& e) { events.emplace_back(systemEventName(e.type)); });
    // Quotes keep the trailing space of the first text, and the unquoted words keep the space
    // between them. The unknown `fly` after `exit` would make the result nonzero if it were
    // reached.
    EXPECT_EQ(run("type \"amore \"\ntype e città\nkey !\nsubmit\nsuspend\nresume\nexit\nwait 10\nfly\n"), 0) << err.str();
    EXPECT_EQ(field->text, "amore e città!");
    EXPECT_EQ(field->submits, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"applicationSuspend", "applicationResume", "applicationExit"}));
    EXPECT_TRUE(session.exited) << "and nothing after exit ran";
}

}  // namespace
}  // namespace simulator
