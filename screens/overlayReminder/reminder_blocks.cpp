/*
 * Fills the scroll area with the screen's texts, switch, edit icons and save button, and returns
 * handles through which the screen updates them later. The intro is created and measured first,
 * because its wrapped height decides where layoutMain() puts the rest. Small helpers give labels,
 * text lines and edit icons a common look, and user actions leave through the callbacks in
 * BlockActions. setSummary() is called afterwards, whenever the category text changes, and fits it
 * into the room above the time label.
 */
#include "screens/overlayReminder/reminder_blocks.h"


namespace screens::overlayReminder {
namespace {

using engine::TextAlign;
using engine::TextOptions;

const engine::Color ink{1, 1, 1, 1};
const engine::Color softInk{1, 1, 1, 0.85};
constexpr double saveRadius = 12;
constexpr double saveTextSize = 30;

// `y` is the label's vertical middle, so a label and the icon or switch given the same `y` line
// up.
std::shared_ptr<engine::Text> label(engine::Runtime& rt, engine::Group& parent, const std::string& text, double y,
                                    const std::string& name) {
    auto t = parent.add<engine::Text>(rt.fontLibrary(), TextOptions(text, style::Fonts::medText, labelSize).colored(ink));
    t->setName(name);
    t->setAnchor(0, 0.5);
    t->setPosition(margin, y);
    return t;
}

// Anchored at its top left corner, so text that wraps grows downwards from `top`. It starts empty;
// the screen sets the text once the blocks are built.
std::shared_ptr<engine::Text> line(engine::Runtime& rt, engine::Group& parent, double top, double wrap,
                                   const std::string& name) {
    auto t = parent.add<engine::Text>(
        rt.fontLibrary(), TextOptions("", style::Fonts::regText, lineSize).wrap(wrap).aligned(TextAlign::Left).colored(softInk));
    t->setName(name);
    t->setAnchor(0, 0);
    t->setPosition(margin, top);
    return t;
}

// The name goes to the touch zone and the icon gets a suffix: "editTime" gives the icon "editTime
// icon". The view's hand-off lets a drag that begins on the icon scroll the area.
std::shared_ptr<IconButton> editIcon(engine::Runtime& rt, engine::widgets::ScrollView& view, double x, double y,
                                     const std::string& name, const std::string& spoken, std::function<void()> action) {
    IconButtonOptions o;
    o.label = spoken;
    o.at = {x, y};
    o.image = "assets/icon-font/edit.png";
    o.iconName = name + " icon";
    o.iconWidth = o.iconHeight = editIconSize;
    o.iconOpacity = 0.9;
    o.zoneName = name;
    o.zoneWidth = o.zoneHeight = editTouchSize;
    o.handOffDistance = engine::widgets::ScrollView::kHandOffDistance;
    o.handOff = view.handOff();
    o.action = std::move(action);
    o.quietMs = editDeafMs;
    return IconButton::create(rt, view.content(), std::move(o));
}

}  // namespace

// Used when the button is built and again at each showing of the screen, so a theme change reaches
// a button that already exists.
engine::Fill saveFill(const style::Colors& c) {
    const style::ColorPair& pair = style::Colors::buttons(c.indice());
    return engine::Fill::radial({pair.first, pair.second, 0.5, 0.2, 0.25, 1, 1});
}

ReminderBlocks buildReminderBlocks(services::Context& ctx, engine::widgets::ScrollView& view, bool blocked,
                                   BlockActions actions) {
    engine::Runtime& rt = ctx.runtime;
    engine::Group& content = view.content();
    const double width = view.viewWidth();
    ReminderBlocks b;

    auto intro = content.add<engine::Text>(rt.fontLibrary(), TextOptions(introText, style::Fonts::regText, introSize)
                                                                 .wrap(introWidthShare * width)
                                                                 .aligned(TextAlign::Center)
                                                                 .colored(ink));
    intro->setName("reminder intro");
    intro->setAnchor(0.5, 0);
    intro->setPosition(width / 2, introTop);
    // The layout is kept in the result because the screen later reads the scroll height from it.
    b.layout = layoutMain(width, intro->height());
    const MainLayout& l = b.layout;

    // The switch says its caption; the caption is not said again on its own.
    label(rt, content, "Blocca le notifiche", l.switchY, "reminder block label")->access().hidden = true;
    engine::widgets::SwitchOptions so;
    so.on = blocked;
    so.offColor = {1, 1, 1, 0.3};  // the default grey is lost on the theme's dark end
    so.toggleOnTap = false;  // the screen asks first, or slides it itself
    so.handOff = view.handOff();
    b.blockSwitch = content.add<engine::widgets::Switch>(rt, so);
    b.blockSwitch->setName("switch");
    b.blockSwitch->access().label = "Blocca le notifiche";
    // The switch is placed by its top left corner. In a view 720 wide, with a margin of 30 and a
    // switch 100 wide, it starts at 590 and ends at 690, the margin's edge.
    b.blockSwitch->setPosition(width - margin - b.blockSwitch->width(), l.switchY - b.blockSwitch->height() / 2);
    // An empty callback is skipped, since calling an empty std::function throws.
    b.blockSwitch->setReleaseListener([fn = std::move(actions.switchReleased)](engine::widgets::Switch&) {
        if (fn) fn();
    });

    label(rt, content, "Categorie:", l.categoriesY, "reminder categories label");
    b.editCategories = editIcon(rt, view, l.iconX(), l.categoriesY, "editCategories", "Modifica le categorie",
                                std::move(actions.editCategories));
    b.summary = line(rt, content, l.summaryTop, l.lineWrap(), "reminder summary");

    // This label is kept, unlike the other two captions, because setSummary() takes its upper edge
    // as the summary's limit.
    b.timeLabel = label(rt, content, std::string("Tempo di notifica") + ":", l.timeY, "reminder time label");
    b.editTime = editIcon(rt, view, l.iconX(), l.timeY, "editTime", "Modifica l'orario", std::move(actions.editTime));
    b.timeLine = line(rt, content, l.timeLineTop, l.lineWrap(), "reminder time line");

    label(rt, content, "Frequenza di notifica", l.frequencyY, "reminder frequency label");
    b.editFrequency = editIcon(rt, view, l.iconX(), l.frequencyY, "editFrequency", "Modifica la frequenza",
                                   std::move(actions.editFrequency));
    b.frequencyLine = line(rt, content, l.frequencyLineTop, l.lineWrap(), "reminder frequency line");

    NoticeOptions note;
    note.text = savedNote;
    note.name = "reminder note";
    note.at = {width / 2, l.noteY};
    note.repeat = NoticeRepeat::Restart;
    b.note = Notice::create(rt, content, note);

    // The face and its caption are only drawn; they share a centre with the touch zone, which has
    // the face's size and is added after them.
    b.save = content.add<engine::RoundedRect>(l.saveWidth, saveHeight, saveRadius);
    b.save->setName("save button");
    b.save->setPosition(width / 2, l.saveY);
    b.save->setFill(saveFill(ctx.c));
    auto caption = content.add<engine::Text>(rt.fontLibrary(),
                                             TextOptions("SALVA", style::Fonts::medText, saveTextSize).colored(ink));
    caption->setName("reminder save caption");
    caption->setPosition(width / 2, l.saveY);

    // The press goes to an invisible zone over the button and its caption.
    IconButtonOptions press;
    press.at = {width / 2, l.saveY};
    press.zoneName = "save";
    press.zoneWidth = l.saveWidth;
    press.zoneHeight = saveHeight;
    press.handOffDistance = engine::widgets::ScrollView::kHandOffDistance;
    press.handOff = view.handOff();
    press.quietMs = saveDeafMs;
    press.label = "Salva";
    press.action = std::move(actions.save);
    b.saveButton = IconButton::create(rt, content, std::move(press));
    return b;
}

// The search starts from `summarySize`, which stays as it was at creation, so a short text gets
// its full size back after a long one had been shrunk.
void setSummary(ReminderBlocks& b, const std::string& text) {
    b.summary->setText(text);
    // The label's y is its middle, so half its height is taken off: at y 400 and height 40 the
    // limit is 380, which leaves 80 for a summary starting at 300.
    const double limit = b.timeLabel->y() - b.timeLabel->height() / 2;
    const double top = b.summary->y();
    // The callback applies a trial size and returns the bottom edge it gives. The top stays fixed,
    // so only the height varies.
    const double size = fitSummarySize(b.summarySize, limit, [&](double s) {
        b.summary->setSize(s);
        return top + b.summary->height();
    });
    // The last size tried need not be the one returned, so the result is set once more.
    b.summary->setSize(size);
}

}  // namespace screens::overlayReminder
