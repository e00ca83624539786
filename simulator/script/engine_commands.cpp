/*
 * Fills the registry with the commands that play the user and the system, and with the dumps. Each
 * handler checks its words first, then acts through the input driver or the runtime, and writes
 * any dump to the context's stream. fail() throws, so the code after a failed check is never
 * reached and the script stops at that line. The handlers keep no state between calls, except that
 * exit leaves a mark in the SessionState shared with the caller.
 */
#include "simulator/script/engine_commands.h"

#include "engine/inspect.h"
#include "engine/widgets/scroll_view.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace simulator {
namespace {

// Longer waits only spin the virtual clock for minutes of real time: a typo, not a test.
constexpr double maxWaitMs = 30.0 * 24 * 3600 * 1000;
// A drag is stepped frame by frame with the finger moving; longer than this it is no gesture, and
// a day of it would run for hours.
constexpr double maxDragMs = 60000;
// A reveal scrolls as a short, slow swipe would, without a glide after it.
constexpr double revealMs = 200;
// Keys by name; "escape" is the back key.
constexpr std::string_view keyNames[] = {"back", "escape", "enter", "space", "tab", "shift+tab", "up",
                                         "down", "left", "right", "deleteBack"};

// The way suspend, resume and exit reach the app: the event is posted without further data, and
// the runtime is flushed before the handler returns.
void system(ScriptContext& c, engine::SystemEventType type) {
    c.runtime.postSystemEvent({type, {}});
    c.runtime.flush();
}

}  // namespace

// The exit handler keeps a reference to `session`, so the session must live as long as the
// registry can run commands.
void registerEngineCommands(CommandRegistry& r, SessionState& session) {
    r.add("wait", "wait MS", [](ScriptContext& c) {
        c.expectArgs(1, 1, "wait MS");
        const double ms = c.number(0, "time");
        if (ms < 0) c.fail("bad time \"" + c.args[0] + "\": must not be negative");
        // The limit is written out in the message: 30 * 24 * 3600 * 1000 = 2592000000. Change it
        // together with maxWaitMs. The limit itself is still allowed.
        if (ms > maxWaitMs) c.fail("bad time \"" + c.args[0] + "\": at most 2592000000 (30 days of app time)");
        c.input.wait(ms);
    });

    r.add("tap", "tap X Y | tap \"TEXT\" | tap @NAME", [](ScriptContext& c) {
        // Looked at before the words are counted, because a name with a blank would arrive as two
        // arguments. Text that itself begins with @ must be quoted: the raw rest then starts with
        // the quote and the text search below gets it.
        if (!c.rest.empty() && c.rest.front() == '@') {
            // A name may hold spaces ("pickerItem 12"): the whole rest of the line is the name.
            const std::string name = c.rest.substr(1);
            if (name.empty()) c.fail("usage: tap @NAME");
            auto object = engine::findVisibleByName(c.runtime.stage(), name);
            if (!object) c.fail("no visible object named " + engine::quoted(name));
            const engine::Point p = object->contentBounds().center();
            c.input.tap(p.x, p.y);
            return;
        }
        c.expectArgs(1, 2, "tap X Y | tap \"TEXT\" | tap @NAME");
        // The number of words picks the form: two are coordinates, one is a text. So a text of two
        // words needs its quotes.
        if (c.args.size() == 2) {
            c.input.tap(c.number(0, "x"), c.number(1, "y"));
            return;
        }
        auto text = engine::findVisibleText(c.runtime.stage(), c.args[0]);
        if (!text) c.fail("no visible text " + engine::quoted(c.args[0]));
        // The tap goes to a point on the screen, not to the object itself, so it takes the same
        // way as a tap by coordinates.
        const engine::Point p = text->contentBounds().center();
        c.input.tap(p.x, p.y);
    });

    // What a person does before touching an item far down a list: scroll until it shows.
    r.add("reveal", "reveal @NAME", [](ScriptContext& c) {
        // The size test covers both an empty rest and a lone "@", and it keeps front() off an
        // empty string.
        if (c.rest.size() < 2 || c.rest.front() != '@') c.fail("usage: reveal @NAME");
        const std::string name = c.rest.substr(1);
        // Unlike tap, this search is not limited to visible objects, since the target is usually
        // scrolled out of view.
        auto object = engine::findByName(c.runtime.stage(), name);
        if (!object) c.fail("no object named " + engine::quoted(name));
        engine::widgets::ScrollView* view = nullptr;
        // Climbs from the object and stops at the nearest enclosing ScrollView. With lists inside
        // lists only the innermost one is scrolled.
        for (engine::Group* p = object->parent(); p && !view; p = p->parent()) view = dynamic_cast<engine::widgets::ScrollView*>(p);
        if (!view || !view->isShown()) c.fail(engine::quoted(name) + " is not in a list on the screen");
        const engine::Box item = object->contentBounds(), shown = view->contentBounds();
        // A larger offset moves the content down. With the view at 100 to 500, an item at 620 to
        // 680 lowers the offset by 180 to bring its bottom to 500; one at 40 to 100 raises it by
        // 60 to bring its top to 100. An item that already fits leaves the offset as it is.
        double offset = view->contentOffset();
        if (item.top < shown.top)
            offset += shown.top - item.top;
        else if (item.bottom > shown.bottom)
            offset -= item.bottom - shown.bottom;
        view->scrollToPosition(offset, revealMs);
    });

    r.add("drag", "drag X1 Y1 X2 Y2 MS", [](ScriptContext& c) {
        c.expectArgs(5, 5, "drag X1 Y1 X2 Y2 MS");
        const double ms = c.number(4, "time");
        if (ms < 0) c.fail("bad time \"" + c.args[4] + "\": must not be negative");
        if (ms > maxDragMs) c.fail("bad time \"" + c.args[4] + "\": at most 60000 (a minute of dragging)");
        c.input.drag(c.number(0, "x1"), c.number(1, "y1"), c.number(2, "x2"), c.number(3, "y2"), ms);
    });

    r.add("key", "key back | key NAME | key CHAR | key ctrl+CHAR", [](ScriptContext& c) {
        c.expectArgs(1, 1, "key back | key NAME | key CHAR | key ctrl+CHAR");
        const std::string& k = c.args[0];
        // Exactly one byte may follow the five of "ctrl+": "ctrl+c" passes, while "ctrl+" and
        // "ctrl+ab" don't.
        const bool withCtrl = k.rfind("ctrl+", 0) == 0 && k.size() == 6;
        const bool named = std::find(std::begin(keyNames), std::end(keyNames), k) != std::end(keyNames);
        // The names are listed here by hand, so a key added to keyNames must be added to this
        // message too.
        if (!named && !withCtrl && !engine::isOneCharacter(k))
            c.fail("unknown key \"" + k + "\" (back, escape, enter, space, tab, shift+tab, up, down, left, right, "
                   "deleteBack, one character or ctrl+CHAR)");
        c.input.key(k == "escape" ? "back" : k);  // Escape is the back key, in the window too
    });

    r.add("type", "type TEXT", [](ScriptContext& c) {
        if (c.rest.empty()) c.fail("usage: type TEXT");
        if (!c.runtime.hasTextInputTarget()) c.fail("no text field has the keyboard focus");
        // A single quoted word is typed without its quotes and with its escapes resolved. Anything
        // else is typed as it stands in the line, so `type a  b` keeps both blanks and `type "a"
        // b` keeps the quotes.
        c.input.type(c.args.size() == 1 && c.rest.front() == '"' ? c.args[0] : c.rest);
    });

    r.add("submit", "submit", [](ScriptContext& c) {
        c.expectArgs(0, 0, "submit");
        if (!c.runtime.hasTextInputTarget()) c.fail("no text field has the keyboard focus");
        c.input.submit();
    });

    r.add("suspend", "suspend", [](ScriptContext& c) {
        c.expectArgs(0, 0, "suspend");
        // Suspending twice is an error in the script, as is resuming a running app, so the two
        // commands have to alternate.
        if (c.runtime.isSuspended()) c.fail("the app is already suspended");
        system(c, engine::SystemEventType::ApplicationSuspend);
    });

    r.add("resume", "resume", [](ScriptContext& c) {
        c.expectArgs(0, 0, "resume");
        if (!c.runtime.isSuspended()) c.fail("the app is not suspended");
        system(c, engine::SystemEventType::ApplicationResume);
    });

    r.add("exit", "exit", [&session](ScriptContext& c) {
        c.expectArgs(0, 0, "exit");
        system(c, engine::SystemEventType::ApplicationExit);
        // The two flags serve different readers: `exited` tells the session's owner that the exit
        // event has been sent, `stop` ends the script after this line.
        session.exited = true;
        c.stop = true;
    });

    r.add("rotate", "rotate landscape|portrait", [](ScriptContext& c) {
        c.expectArgs(1, 1, "rotate landscape|portrait");
        if (c.args[0] == "landscape")
            c.runtime.setOrientation(engine::Orientation::Landscape);
        else if (c.args[0] == "portrait")
            c.runtime.setOrientation(engine::Orientation::Portrait);
        else
            c.fail("bad orientation \"" + c.args[0] + "\" (landscape or portrait)");
        // Reached only after a valid word, because fail() has thrown for any other.
        c.runtime.flush();
    });

    r.add("shot", "shot FILE.png", [](ScriptContext& c) {
        c.expectArgs(1, 1, "shot FILE.png");
        const engine::Status s = c.runtime.saveScreenshot(c.args[0]);
        // A failed save comes back as a status. It is made a script error here so that the run
        // doesn't go on without its picture.
        if (!s.ok()) c.fail(s.error);
    });

    r.add("dump scene", "dump scene", [](ScriptContext& c) {
        c.expectArgs(0, 0, "dump scene");
        c.out << c.runtime.scenes().currentName() << "\n";
    });
    r.add("dump screen", "dump screen", [](ScriptContext& c) {
        c.expectArgs(0, 0, "dump screen");
        engine::ScreenDump dump;
        // There may be no current scene; the dump then stays empty and the scene line is still
        // written.
        if (engine::Scene* scene = c.runtime.scenes().current()) scene->dumpScreen(dump);
        c.out << "scene=" << c.runtime.scenes().currentName() << "\n" << dump.text();
    });
    r.add("dump texts", "dump texts", [](ScriptContext& c) {
        c.expectArgs(0, 0, "dump texts");
        c.out << engine::dumpTexts(c.runtime.stage());
    });
    r.add("dump tree", "dump tree", [](ScriptContext& c) {
        c.expectArgs(0, 0, "dump tree");
        c.out << engine::dumpTree(c.runtime.stage());
    });
    r.add("dump a11y", "dump a11y", [](ScriptContext& c) {
        c.expectArgs(0, 0, "dump a11y");
        c.out << c.runtime.accessibility().dump();
    });
}

}  // namespace simulator
