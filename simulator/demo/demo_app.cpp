/*
 * Runs the engine's demo: three scenes built from shapes, texts, images and widgets, linked by
 * buttons and the back key. launchDemo draws the pictures, registers a factory for each scene and
 * installs the listeners, but shows nothing itself; the ApplicationStart event opens the first
 * scene. Each scene builds its content in create, laid out from the content area's centre and
 * edges. The widget scene and the session's alert panel share one alert queue. The session
 * returned to the caller must stay alive while the runtime can still call the listeners or create
 * scenes, since they reach into it.
 */
#include "simulator/demo/demo_app.h"

#include "engine/image.h"
#include "engine/press_control.h"
#include "engine/shapes.h"
#include "engine/text.h"
#include "engine/widgets/widget_demo.h"
#include "platform/alert_queue.h"
#include "simulator/demo/demo_pictures.h"
#include "simulator/system_ui/alert_panel.h"

#include <filesystem>

namespace simulator {
namespace {

using namespace engine;

// A wrap of 0 is the default for single-line labels; the alignment matters once a caller gives a
// column width. The text is returned so that callers can position, name or animate it.
std::shared_ptr<Text> addText(Runtime& rt, Group& parent, const std::string& text, const std::string& font,
                              double size, double wrap = 0, TextAlign align = TextAlign::Center) {
    return parent.add<Text>(rt.fontLibrary(), TextOptions(text, font, size).wrap(wrap).aligned(align));
}

// A pill-shaped button that follows the press-and-release rule and then runs `action`.
void addButton(Runtime& rt, Group& parent, const std::string& label, Point at, std::function<void()> action) {
    // The group carries the name and position, so the face and label sit at its origin and move
    // together. Only the face takes the press and is dimmed by it.
    auto button = parent.add<Group>();
    button->setName("button " + label);
    button->setPosition(at.x, at.y);
    auto face = button->add<RoundedRect>(260, 72, 36);
    face->setFill(Fill::linear({0.9764, 0.7137, 0.1176, 1}, {0.9294, 0.1294, 0.047, 1}));
    face->setStroke(2, {1, 1, 1, 0.6});
    addText(rt, *button, label, "DejaVuSans-Bold.ttf", 28);
    Timers& timers = rt.timers();
    PressOptions press;
    press.onPress = [](DisplayObject& o) { o.setAlpha(0.7); };
    press.onAbandon = [](DisplayObject& o) { o.setAlpha(1); };
    // Captures the timers by reference and the action by value, so the timers must outlive the
    // button, while the action no longer depends on addButton's arguments. The object may be gone
    // by the time of the release, hence the check.
    press.onRelease = [&timers, action](PressControl& c) {
        if (auto o = c.object()) o->setAlpha(1);
        // The 60 ms delay lets the face return to full alpha first, and keeps an action that
        // changes scene out of the button's own release handler.
        timers.performWithDelay(60, [action](const TimerEvent&) { action(); });
    };
    PressControl::attach(*face, std::move(press));
}

// Turns an object forever, one turn every `periodMs`.
void spinForever(Tweens& tweens, const std::shared_ptr<DisplayObject>& object, double periodMs) {
    // Each turn starts from 0 again; without the reset the second tween would run from 360 to 360
    // and the object would stand still.
    object->setRotation(0);
    // The completion callback holds only a weak reference, so the endless chain of tweens does not
    // keep the object alive. Once the object is destroyed the lock fails and the chain ends.
    std::weak_ptr<DisplayObject> weak = object;
    tweens.to(object, TweenSpec().rotation(360).time(periodMs).onComplete([&tweens, weak, periodMs](DisplayObject&) {
        if (auto o = weak.lock()) spinForever(tweens, o, periodMs);
    }));
}

// The opening scene. It does not override onBackListener, so the back key gets whatever the base
// Scene does; the two later scenes each step back to the one before.
class DemoScene : public Scene {
public:
    explicit DemoScene(Runtime& rt) : m_rt(rt) {}

    void create(const SceneEvent&) override {
        Group& v = view();
        const ContentArea& c = m_rt.content();
        const Point mid = c.centre();
        const double top = c.originY, w = c.actualWidth, h = c.actualHeight;

        auto bg = v.add<Rect>(w, h);
        bg->setPosition(mid.x, mid.y);
        bg->setFill(Fill::radial({{0.8, 0, 0.2, 1}, {0.149, 0.0078, 0.0313, 1}, 0.5, 0.25}));
        auto pattern = v.add<Rect>(w, h);
        pattern->setPosition(mid.x, mid.y);
        pattern->setFill(Fill::pattern(kDemoBadge, 64, 64, 0.5, 0));
        pattern->setAlpha(0.1);
        // The band is at least 1 unit high, so a device without a status bar still gets a valid
        // rectangle. The anchor at its top edge makes it hang down from the top of the content
        // area.
        auto band = v.add<Rect>(w, std::max(1.0, c.statusBarHeight));
        band->setAnchor(0.5, 0);
        band->setPosition(mid.x, top);
        band->setFillColor({0, 0, 0, 0.35});

        // Pass 0 adds the half-transparent black shadow, shifted by 2 units both ways; pass 1 adds
        // the title after it. Both run the same tween from double size, tilted and invisible, so
        // they stay together.
        for (int copy = 0; copy < 2; ++copy) {
            auto title = addText(m_rt, v, "Velmora", "DejaVuSerif-BoldItalic.ttf", 72);
            title->setName(copy ? "title" : "title shadow");
            if (!copy) title->setColor({0, 0, 0, 0.5});
            const Point at{mid.x + (copy ? 0 : 2), top + 150 + (copy ? 0 : 2)};
            title->setPosition(at.x, at.y);
            title->setRotation(10);
            title->setAlpha(0);
            title->setScale(2, 2);
            m_rt.tweens().to(title, TweenSpec().scale(1).rotation(0).alpha(1).time(1000).easing(Easing::InOutQuart));
        }

        auto box = v.add<RoundedRect>(480, 170, 18);
        box->setPosition(mid.x, top + 310);
        box->setFillColor({1, 1, 1, 0.12});
        box->setStroke(2, {1, 1, 1, 0.5});
        const struct {
            const char* text;
            TextAlign align;
        } lines[] = {{"Sinistra: àèìòù", TextAlign::Left}, {"Centro: perché così?", TextAlign::Center},
                     {"Destra: città", TextAlign::Right}};
        // The lines fall at top + 255, 305 and 355, inside the box centred on top + 310. Their
        // 440-unit column leaves 20 units on either side of the 480-unit box, and gives left and
        // right alignment an edge to align to.
        for (int i = 0; i < 3; ++i) {
            auto t = addText(m_rt, v, lines[i].text, "DejaVuSans.ttf", 28, 440, lines[i].align);
            t->setPosition(mid.x, top + 255 + 50 * i);
        }
        addText(m_rt, v, "DejaVu Sans Mono 0123456789", "DejaVuSansMono.ttf", 20)->setPosition(mid.x, top + 425);

        auto card = v.add<RoundedRect>(220, 150, 28);
        card->setPosition(mid.x - 130, top + 540);
        card->setFill(Fill::linear({1, 0.9215, 0.2313, 1}, {0.9568, 0.2627, 0.2117, 1}));
        addText(m_rt, v, "lineare", "DejaVuSans-Bold.ttf", 24)->setPosition(mid.x - 130, top + 540);
        auto disc = v.add<Circle>(80);
        disc->setPosition(mid.x + 130, top + 540);
        disc->setFill(Fill::radial({{0, 0.5686, 0.9176, 1}, {0.0078, 0.1686, 0.5411, 1}, 0.5, 0.1}));
        addText(m_rt, v, "radiale", "DejaVuSans-Bold.ttf", 24)->setPosition(mid.x + 130, top + 540);

        auto badge = v.add<Image>(kDemoBadge, 100, 100);
        badge->setName("spinner");
        badge->setPosition(mid.x - 195, top + 700);
        spinForever(m_rt.tweens(), badge, 4000);
        const char* photo = "assets/img1.jpg";
        // The photo is optional: when the resource folder lacks it, the scene is simply built
        // without it.
        if (std::filesystem::exists(m_rt.images().resolve(photo))) {
            auto img = v.add<Image>(photo, 120, 120);
            img->setPosition(mid.x + 200, top + 700);
        }
        auto quote = addText(m_rt, v,
                             "Il vero viaggio di scoperta non consiste nel cercare nuove terre, ma nell'avere nuovi occhi.",
                             "DejaVuSerif-Italic.ttf", 22, 240);
        quote->setPosition(mid.x, top + 700);

        addButton(m_rt, v, "Avanti", {mid.x, top + h - 140}, [this] { m_rt.scenes().gotoScene("demo2", 400); });
    }

private:
    Runtime& m_rt;
};

// Shows the frames of the generated sheet. The sheet is shared with the scene factory, so it can
// serve again each time the scene is built.
class SecondScene : public Scene {
public:
    SecondScene(Runtime& rt, std::shared_ptr<const ImageSheet> sheet) : m_rt(rt), m_sheet(std::move(sheet)) {}

    void create(const SceneEvent&) override {
        Group& v = view();
        const ContentArea& c = m_rt.content();
        const Point mid = c.centre();
        const double top = c.originY;
        auto bg = v.add<Rect>(c.actualWidth, c.actualHeight);
        bg->setPosition(mid.x, mid.y);
        bg->setFill(Fill::linear({0.1294, 0.5882, 0.9529, 1}, {0.6117, 0.1529, 0.6901, 1}));
        addText(m_rt, v, "Seconda scena", "DejaVuSerif-Bold.ttf", 48)->setPosition(mid.x, top + 160);
        addText(m_rt, v, "Fotogrammi di un atlante:", "DejaVuSans.ttf", 26)->setPosition(mid.x, top + 300);
        for (std::size_t i = 0; i < m_sheet->frameCount(); ++i) {
            auto f = v.add<SheetFrame>(m_sheet, i, 100, 100);
            // Centres a row of four frames 115 units apart: indices 0 to 3 land at -172.5, -57.5,
            // 57.5 and 172.5 from the middle. The cast comes before the subtraction because the
            // index is unsigned.
            f->setPosition(mid.x + (static_cast<double>(i) - 1.5) * 115, top + 400);
            // Fades along the row: 1, 0.8, 0.6, 0.4. A sixth frame would reach 0 and be invisible.
            f->setAlpha(1 - 0.2 * static_cast<double>(i));
        }
        auto rule = v.add<Line>(Point{-200, 0}, Point{200, 0});
        rule->setPosition(mid.x, top + 490);
        rule->setStroke(3, {1, 1, 1, 0.7});
        addButton(m_rt, v, "Widget", {mid.x, top + c.actualHeight - 240}, [this] { m_rt.scenes().gotoScene("demo3", 300); });
        // Calls the same handler as the back key, so both ways out behave alike.
        addButton(m_rt, v, "Indietro", {mid.x, top + c.actualHeight - 140}, [this] { onBackListener(); });
    }
    void onBackListener() override { m_rt.scenes().gotoScene("demo", 400); }

private:
    Runtime& m_rt;
    std::shared_ptr<const ImageSheet> m_sheet;
};

// The widgets at work, and a native alert drawn by the system's UI.
class WidgetScene : public Scene {
public:
    WidgetScene(Runtime& rt, platform::AlertQueue& alerts) : m_rt(rt), m_alerts(alerts) {}

    void create(const SceneEvent&) override {
        const ContentArea& c = m_rt.content();
        auto bg = view().add<Rect>(c.actualWidth, c.actualHeight);
        bg->setPosition(c.centre().x, c.centre().y);
        bg->setFill(Fill::linear({0.149, 0.7764, 0.5529, 1}, {0.0156, 0.1019, 0.1843, 1}));
        // The returned handles are kept because the alert's callback writes the chosen button into
        // the demo's status text.
        m_demo = engine::widgets::buildWidgetDemo(m_rt, view());
        addButton(m_rt, view(), "Avviso", {c.originX + c.actualWidth - 150, c.originY + 92}, [this] {
            m_alerts.show({"Velmora", "Un avviso del sistema, con tre pulsanti.", {"Annulla", "Forse", "OK"}},
                          [this](int button) {
                              m_demo.status->setText("Avviso: pulsante " + std::to_string(button));
                          });
        });
    }
    void onBackListener() override { m_rt.scenes().gotoScene("demo2", 300); }

private:
    Runtime& m_rt;
    platform::AlertQueue& m_alerts;
    engine::widgets::WidgetDemo m_demo;
};

// Member order matters: the panel is built on the alert queue, so the queue must be constructed
// first and destroyed last.
struct DemoSession {
    explicit DemoSession(Runtime& rt) : panel(rt, alerts) {}
    platform::AlertQueue alerts;
    AlertPanel panel;
};

}  // namespace

std::shared_ptr<void> launchDemo(Runtime& rt, const LaunchContext&) {
    auto session = std::make_shared<DemoSession>(rt);
    // The pictures are drawn and registered here, before any scene that asks for them by name can
    // be created.
    auto sheet = std::make_shared<const ImageSheet>(kDemoSheet, makeDemoPictures(rt));
    rt.scenes().registerScene("demo", [&rt] { return std::make_unique<DemoScene>(rt); });
    rt.scenes().registerScene("demo2", [&rt, sheet] { return std::make_unique<SecondScene>(rt, sheet); });
    rt.scenes().registerScene("demo3", [&rt, s = session.get()] { return std::make_unique<WidgetScene>(rt, s->alerts); });
    // The listener holds a bare pointer and does not prolong the session's life; the caller's copy
    // of the returned pointer does that.
    rt.addEnterFrameListener([s = session.get()] { s->panel.update(); });
    rt.addSystemEventListener([&rt](const SystemEvent& e) {
        if (e.type == SystemEventType::ApplicationStart) rt.scenes().gotoScene("demo", 0);
    });
    rt.addKeyListener([&rt](const KeyEvent& e) {
        // Acts on the press alone, so one stroke of the key does not go back twice, and does
        // nothing while no scene is current.
        if (e.keyName == "back" && e.phase == KeyPhase::Down)
            if (Scene* s = rt.scenes().current()) s->onBackListener();
        return true;
    });
    return session;
}

}  // namespace simulator
