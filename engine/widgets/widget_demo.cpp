/*
 * Builds a demo page from the top down: title and status line, a text field with a switch beside
 * it, then a picker set against the bottom and a scrolling list in the space between. Positions
 * come from the visible box, and the list's height is what the others leave over. Listeners on the
 * widgets report to one shared status text, which they hold weakly so that they do not keep it
 * alive. The returned struct hands the caller the widgets and the status text.
 */
#include "engine/widgets/widget_demo.h"

#include "engine/press_control.h"
#include "engine/shapes.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace engine::widgets {
namespace {

constexpr int kRows = 40;
constexpr double kRowHeight = 64;
constexpr double kMargin = 24;

const Color kInk{1, 1, 1, 1};
const Color kRowTop = Color::rgb255(64, 120, 190);
const Color kRowBottom = Color::rgb255(36, 78, 140);
const Color kRowLit = Color::rgb255(240, 160, 60);

// Both ends are included: 0 to 59 with "{:02}" gives 60 strings, "00" to "59". The format arrives
// as a parameter, so fmt::runtime is needed in place of fmt's compile-time check.
std::vector<std::string> numbers(int from, int to, const char* format) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(fmt::format(fmt::runtime(format), i));
    return out;
}

std::shared_ptr<Text> label(Runtime& rt, Group& parent, const std::string& text, double size, double x, double y) {
    TextOptions look(text, "", size);
    look.color = kInk;
    auto t = parent.add<Text>(rt.fontLibrary(), look);
    // Anchored at the left edge and vertical middle, so callers pass the y of the text's middle,
    // not of its top.
    t->setAnchor(0, 0.5);
    t->setPosition(x, y);
    return t;
}

void addRows(Runtime& rt, ScrollView& list, const std::shared_ptr<Text>& status) {
    const double w = list.viewWidth();
    // One list shared by all the row handlers. It is still growing when the first handlers are
    // attached, but sharing it lets each of them reach all 40 rows later. The weak pointers keep
    // the handlers from holding the rows alive.
    auto rows = std::make_shared<std::vector<std::weak_ptr<RoundedRect>>>();
    for (int i = 0; i < kRows; ++i) {
        auto row = list.content().add<Group>();
        row->setY(i * kRowHeight);
        // The plate is 58 high in a 64 high row and starts 3 down, which leaves a gap of 6 between
        // neighbours; the sides keep 4 each.
        auto back = row->add<RoundedRect>(w - 8, kRowHeight - 6, 10);
        back->setAnchor(0, 0);
        back->setPosition(4, 3);
        back->setFill(Fill::linear(kRowTop, kRowBottom));
        rows->push_back(back);
        label(rt, *row, fmt::format("Row {}", i + 1), 24, 24, kRowHeight / 2);

        PressOptions press;
        press.drift = DriftTest::FromStart;
        // Links the press to the list, so that a drag begun on a row can become a scroll.
        press.handOffDistance = ScrollView::kHandOffDistance;
        press.handOff = list.handOff();
        std::weak_ptr<Text> weakStatus = status;
        press.onRelease = [rows, i, weakStatus](PressControl&) {
            // Repaints every row, not just the pressed one, which also puts out the row lit
            // before. With i = 4 the fifth plate lights up and the status says "Row 5 pressed".
            for (std::size_t k = 0; k < rows->size(); ++k)
                if (auto r = (*rows)[k].lock())
                    r->setFill(Fill::linear(static_cast<int>(k) == i ? kRowLit : kRowTop, kRowBottom));
            if (auto s = weakStatus.lock()) s->setText(fmt::format("Row {} pressed", i + 1));
        };
        PressControl::attach(*row, std::move(press));
    }
}

}  // namespace

WidgetDemo buildWidgetDemo(Runtime& rt, Group& parent) {
    const Box screen = rt.content().visibleBox();
    const double left = screen.left + kMargin, width = screen.width() - 2 * kMargin;
    WidgetDemo demo;

    auto page = parent.add<Group>();
    page->setName("widgetDemo");
    auto back = page->add<Rect>(screen.width(), screen.height());
    back->setAnchor(0, 0);
    back->setPosition(screen.left, screen.top);
    back->setFill(Fill::linear(Color::rgb255(24, 32, 48), Color::rgb255(10, 14, 22)));

    // The middle of the title line, below the status bar; the status text follows 36 further down.
    double y = screen.top + rt.content().statusBarHeight + 36;
    label(rt, *page, "Widgets", 34, left, y);
    demo.status = label(rt, *page, "Drag the list, tap a row", 18, left, y + 36);
    demo.status->setColor({0.75, 0.8, 0.9, 1});

    // Text field with its underline, and the switch beside it.
    y += 92;
    TextFieldOptions fieldLook;
    // Leaves 110 at the right for the switch and the gap before it.
    fieldLook.width = width - 110;
    fieldLook.height = 48;
    fieldLook.size = 24;
    fieldLook.placeholder = "Type here";
    demo.field = page->add<TextField>(rt, fieldLook);
    demo.field->setPosition(left, y);
    auto underline = page->add<Rect>(fieldLook.width, 2);
    underline->setAnchor(0, 0);
    underline->setPosition(left, y + fieldLook.height);
    underline->setFillColor({1, 1, 1, 0.5});
    std::weak_ptr<Text> weakStatus = demo.status;
    demo.field->addListener([weakStatus](const TextFieldEvent& e) {
        auto s = weakStatus.lock();
        if (!s) return;
        // The event carries its own copy of the text, so the field need not be asked. TextChanged
        // and FocusLost leave the status as it was.
        if (e.phase == TextFieldPhase::Submitted) s->setText(fmt::format("Submitted \"{}\"", e.text));
        if (e.phase == TextFieldPhase::FocusGained) s->setText("Typing");
    });

    SwitchOptions switchLook;
    demo.toggle = page->add<Switch>(rt, switchLook);
    // Right edge on the page margin, vertically centred on the field.
    demo.toggle->setPosition(left + width - switchLook.width, y + (fieldLook.height - switchLook.height) / 2);
    demo.toggle->setChangeListener([weakStatus](Switch& s) {
        if (auto t = weakStatus.lock()) t->setText(s.isOn() ? "Switch on" : "Switch off");
    });

    // The picker at the bottom, the list filling what is left between.
    PickerWheelOptions pickerLook;
    pickerLook.width = width;
    pickerLook.rowHeight = 44;
    pickerLook.visibleRows = 5;
    // The change listener below reads the columns by index, so their order has to stay hours,
    // minutes, half of the day.
    pickerLook.columns = {PickerColumn{numbers(1, 12, "{}"), 6, 0, TextAlign::Right},
                          PickerColumn{numbers(0, 59, "{:02}"), 5, 0, TextAlign::Center},
                          PickerColumn{{"AM", "PM"}, 1, 0, TextAlign::Left}};
    // The factor 5 must match visibleRows: five rows of 44 make the wheel 220 high, above the
    // margin and the safe area.
    const double pickerTop = screen.bottom - rt.content().safeArea.bottom - kMargin - pickerLook.rowHeight * 5;
    demo.picker = page->add<PickerWheel>(rt, pickerLook);
    demo.picker->setPosition(left, pickerTop);
    // Whichever column turned, all three labels are read again, so the status shows the full time.
    demo.picker->setChangeListener([weakStatus](PickerWheel& p, std::size_t, std::size_t) {
        if (auto t = weakStatus.lock())
            t->setText(fmt::format("Time {}:{} {}", p.selectedLabel(0), p.selectedLabel(1), p.selectedLabel(2)));
    });

    const double listTop = y + fieldLook.height + 24;
    ScrollViewOptions listBox;
    listBox.left = left;
    listBox.top = listTop;
    listBox.width = width;
    // Keeps 24 free above the picker, as listTop does below the field: with listTop 240 and
    // pickerTop 600 the list is 336 high.
    listBox.height = pickerTop - 24 - listTop;
    demo.list = page->add<ScrollView>(rt, listBox);
    // Comes after the list is created because the rows take their width from its view.
    addRows(rt, *demo.list, demo.status);
    return demo;
}

}  // namespace engine::widgets
