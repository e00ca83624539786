/*
 * Draws what belongs to the phone rather than to the app: the status bar, the notch, the home
 * indicator and a short message line. update() compares the bar's mode, the wall-clock minute, the
 * orientation and the light-sheet flag with what was last drawn, and returns early when none has
 * changed; otherwise rebuild() empties the frame's layer and draws it anew. The message has a
 * layer and a deadline of its own, so flash() and clearFlash() act at once and leave the bar
 * alone. Until the first update() nothing but such a message can appear.
 */
#include "simulator/system_ui/phone_frame.h"

#include "engine/shapes.h"
#include "engine/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace simulator {

namespace {

using namespace engine;

constexpr const char* timeFont = "Roboto-Medium.ttf";
constexpr int batteryPercent = 80;

// Told by the insets, not by a model name: an iOS device with a bottom inset, and a top inset
// above half the status bar's height. With a bar of 44 the top inset has to exceed 22.
bool isNotchedIphone(const platform::DeviceProfile& device) {
    return device.platform == "ios" && device.safeArea.top > device.statusBarHeight * 0.5 && device.safeArea.bottom > 0;
}

// Goes by the id alone; without "tablet" in it the bar shows the time and no date.
bool isTablet(const platform::DeviceProfile& device) {
    return device.id.find("tablet") != std::string::npos;
}

// Takes the object out of hit testing and hands the same pointer back, so it can wrap an add()
// call within one expression.
template <class T>
std::shared_ptr<T> still(std::shared_ptr<T> object) {
    object->setHitTestable(false);
    return object;
}

}  // namespace

StatusBarLook statusBarLook(platform::StatusBarMode mode) {
    using platform::StatusBarMode;
    switch (mode) {
        // The light content counts even with the bar hidden: rebuild() picks the home indicator's
        // colour by it.
        case StatusBarMode::Hidden: return {false, true, {0, 0, 0, 0}};
        case StatusBarMode::Default: return {true, false, {0, 0, 0, 0}};
        case StatusBarMode::Dark: return {true, true, {0, 0, 0, 1}};
        case StatusBarMode::Translucent: return {true, false, {1, 1, 1, 0.5}};
        case StatusBarMode::LightTransparent: return {true, true, {0, 0, 0, 0}};
        case StatusBarMode::DarkTransparent: return {true, false, {0, 0, 0, 0}};
    }
    // Reached only by a value outside the enumerators: a visible bar with light content and no
    // band.
    return {};
}

// Minutes are padded to two digits, hours are not: 9 and 5 give "9:05".
std::string statusBarTime(const platform::LocalTime& t) { return fmt::format("{}:{:02}", t.hour, t.minute); }

std::string statusBarDate(const platform::LocalTime& t) {
    static constexpr const char* days[] = {"dom", "lun", "mar", "mer", "gio", "ven", "sab"};
    static constexpr const char* months[] = {"gen", "feb", "mar", "apr", "mag", "giu",
                                             "lug", "ago", "set", "ott", "nov", "dic"};
    // Guards the table look-ups. Weekdays count from 0 for Sunday and months from 1; a value out
    // of range falls back to the first entry, while the day is printed as it comes. Weekday 2, day
    // 3, month 6 give "mar 3 giu".
    const int weekday = t.weekday >= 0 && t.weekday < 7 ? t.weekday : 0;
    const int month = t.month >= 1 && t.month <= 12 ? t.month : 1;
    return fmt::format("{} {} {}", days[weekday], t.day, months[month - 1]);
}

// Makes two empty layers; the first update() fills the frame's, as m_built is still false. The
// three arguments are kept as references and must outlive this object.
PhoneFrame::PhoneFrame(Runtime& runtime, const platform::System& system, const platform::WallClock& clock)
    : m_runtime(runtime), m_system(system), m_clock(clock) {
    m_layer = runtime.stage().systemLayer().add<Group>();
    m_layer->setName("phone frame");
    m_layer->access().hidden = true;  // the phone's own bar, which the phone's screen reader says
    m_layer->setHitTestable(false);
    // Added second, so that it draws over m_layer. Unlike that layer it is not hidden from
    // accessibility.
    m_flashLayer = runtime.stage().systemLayer().add<Group>();
    m_flashLayer->setName("phone frame line");
    m_flashLayer->setHitTestable(false);
}

PhoneFrame::~PhoneFrame() {
    if (m_layer) m_layer->removeSelf();
    if (m_flashLayer) m_flashLayer->removeSelf();
}

// A second call replaces both the line and its deadline; nothing is queued. The deadline runs on
// the runtime's clock, while the time in the bar comes from the wall clock.
void PhoneFrame::flash(const std::string& line, double ms) {
    m_flashLine = line;
    m_flashUntil = m_runtime.clock().now() + ms;
    buildFlash();
}

// m_flashUntil may keep its old value: update() looks at it only while a line is set.
void PhoneFrame::clearFlash() {
    m_flashLine.clear();
    m_flashLayer->removeChildren();
}

void PhoneFrame::buildFlash() {
    m_flashLayer->removeChildren();
    if (m_flashLine.empty()) return;
    const ContentArea& area = m_runtime.content();
    const auto& device = m_runtime.device();
    const double pt = device.density / area.scale;
    // At least 24 points, so that the line has a band even where the status bar has no height.
    const double h = std::max(area.statusBarHeight, 24 * pt);
    const bool notched = isNotchedIphone(device) && area.orientation == Orientation::Portrait;
    // Under a notch only the strip below it is free.
    const double top = area.originY + (notched ? 32 * pt : 0);
    const double bandHeight = area.originY + h - top;
    auto band = still(m_flashLayer->add<Rect>(area.actualWidth, bandHeight));
    band->setFillColor({0.1, 0.1, 0.12, 1});
    band->setPosition(area.centre().x, top + bandHeight / 2);

    const double room = area.actualWidth - 2 * 8 * pt;
    double size = bandHeight * (notched ? 0.7 : 0.5);
    // The floor is 9 points, or the starting size where that is smaller already, so the loop below
    // never enlarges the text.
    const double smallest = std::min(size, 9 * pt);
    TextOptions options(m_flashLine, timeFont, size);
    options.colored({1, 1, 1, 1});
    auto text = still(m_flashLayer->add<Text>(m_runtime.fontLibrary(), options));
    text->setName("phone frame line text");
    while (text->width() > room && size > smallest) {
        size = std::max(smallest, size - 1);
        text->setSize(size);
    }
    // Still too long: the middle goes, the start (where) and the end (the file's name) stay.
    const std::string& full = m_flashLine;
    // cut is the number of bytes taken out of the middle. Each pass starts again from the full
    // line, so there is only ever one ellipsis. With 20 bytes and cut = 4, head and tail are 8
    // each and bytes 8 to 11 go.
    for (std::size_t cut = 4; text->width() > room && cut < full.size(); cut += 2) {
        // Either edge may fall inside a UTF-8 character. head steps back and from steps forward
        // over continuation bytes (10xxxxxx), so a character is dropped whole and never split.
        std::size_t head = (full.size() - cut) / 2, tail = full.size() - head - cut;
        while (head > 0 && (static_cast<unsigned char>(full[head]) & 0xC0) == 0x80) --head;
        std::size_t from = full.size() - tail;
        while (from < full.size() && (static_cast<unsigned char>(full[from]) & 0xC0) == 0x80) ++from;
        text->setText(full.substr(0, head) + "…" + full.substr(from));
    }
    text->setPosition(area.centre().x, top + bandHeight / 2);
}

void PhoneFrame::update() {
    // Has to come before the early return, or an expired line would stay until something else in
    // the frame changed.
    if (!m_flashLine.empty() && m_runtime.clock().now() >= m_flashUntil) clearFlash();
    const auto mode = m_system.statusBar();
    // Seconds to whole minutes: the bar shows no seconds, so a finer value would only cause
    // needless rebuilds.
    const std::int64_t minute = m_clock.now() / 60;
    const auto orientation = m_runtime.content().orientation;
    if (m_built && mode == m_mode && minute == m_minute && orientation == m_orientation &&
        m_overLight == m_drawnOverLight)
        return;
    // The drawn state is stored first because rebuild() reads m_mode from it.
    m_drawnOverLight = m_overLight;
    m_mode = mode;
    m_minute = minute;
    m_orientation = orientation;
    m_built = true;
    rebuild();
    buildFlash();  // turned: laid out afresh
}

void PhoneFrame::rebuild() {
    m_layer->removeChildren();
    const auto& device = m_runtime.device();
    const StatusBarLook look = statusBarLook(m_mode);
    // The bar goes in before the notch, so that the notch covers the bar's band.
    if (look.visible) buildStatusBar(*m_layer, look, m_clock.localNow());
    if (isNotchedIphone(device)) {
        buildNotch(*m_layer);
        buildHomeIndicator(*m_layer, look.lightContent && !m_overLight);
    }
}

void PhoneFrame::buildStatusBar(Group& group, const StatusBarLook& look, const platform::LocalTime& now) {
    const ContentArea& area = m_runtime.content();
    const auto& device = m_runtime.device();
    const double h = area.statusBarHeight;
    if (h <= 0) return;
    const double left = area.originX, right = area.originX + area.actualWidth, top = area.originY;
    const double cy = top + h / 2;
    const Color ink = look.lightContent ? Color{1, 1, 1, 1} : Color{0.08, 0.08, 0.08, 1};
    auto bar = group.add<Group>();
    bar->setName("status bar");
    bar->setHitTestable(false);
    if (look.band.a > 0) {
        auto band = still(bar->add<Rect>(area.actualWidth, h));
        band->setFillColor(look.band);
        band->setPosition(area.centre().x, top + h / 2);
    }

    const bool notched = isNotchedIphone(device) && area.orientation == Orientation::Portrait;
    // On a notched phone the time sits in the left ear and the bar's content lower down in it.
    const double size = notched ? h * 0.36 : h * 0.58;
    const double rowY = notched ? top + h * 0.56 : cy;
    const double unit = size / 20;  // the icons are drawn on a 20-unit grid

    std::string clock = statusBarTime(now);
    if (isTablet(device)) clock += "  " + statusBarDate(now);
    auto time = still(bar->add<Text>(m_runtime.fontLibrary(), TextOptions(clock, timeFont, size).colored(ink)));
    time->setName("status time");
    if (notched) {
        time->setPosition(left + area.actualWidth * 0.18, rowY);
    } else {
        time->setAnchor(0, 0.5);
        time->setPosition(left + 16 * unit + 8, rowY);
    }

    // From the right: battery, Wi-Fi, signal.
    double x = notched ? right - area.actualWidth * 0.1 : right - 12 * unit - 8;
    const double bw = 24 * unit, bh = 12 * unit;
    auto battery = still(bar->add<RoundedRect>(bw, bh, 3 * unit));
    battery->setFill(Fill::none());
    battery->setStroke(1.4 * unit, {ink.r, ink.g, ink.b, 0.55});
    battery->setPosition(x - bw / 2, rowY);
    battery->setName("status battery");
    // Two units of padding at each end leave 20 of the 24 units; 80 percent of them makes a charge
    // 16 units long, anchored at its left end.
    const double level = (bw - 4 * unit) * batteryPercent / 100.0;
    auto charge = still(bar->add<RoundedRect>(level, bh - 4 * unit, 1.5 * unit));
    charge->setFillColor(ink);
    charge->setAnchor(0, 0.5);
    charge->setPosition(x - bw + 2 * unit, rowY);
    auto nub = still(bar->add<RoundedRect>(2 * unit, 5 * unit, unit));
    nub->setFillColor({ink.r, ink.g, ink.b, 0.55});
    nub->setPosition(x + 1.6 * unit, rowY);
    x -= bw + 8 * unit;

    // Wi-Fi: three arcs of a quarter turn and a dot, fanning up from one point.
    auto wifi = bar->add<Group>();
    wifi->setName("status wifi");
    wifi->setHitTestable(false);
    const double wx = x - 9 * unit, wy = rowY + 6.5 * unit;
    for (int ring = 1; ring <= 3; ++ring) {
        const double r = 4.6 * unit * ring;
        std::shared_ptr<Line> arc;
        for (int k = 0; k <= 12; ++k) {
            // From 225 to 315 degrees in 12 steps. y grows downwards, so these angles point up.
            const double a = std::numbers::pi * (1.25 + 0.5 * k / 12.0);
            const Point p{r * std::cos(a), r * std::sin(a)};
            // The line starts from two points, so the first one is given twice and the rest are
            // appended.
            if (!arc) arc = wifi->add<Line>(p, p);
            else arc->append(p);
        }
        arc->setStroke(2.2 * unit, ink);
        arc->setPosition(wx, wy);
        arc->setHitTestable(false);
    }
    auto dot = still(wifi->add<Circle>(1.6 * unit));
    dot->setFillColor(ink);
    dot->setPosition(wx, wy - 0.6 * unit);
    x -= 18 * unit + 8 * unit;

    // Signal: four bars rising to the right.
    auto signal = bar->add<Group>();
    signal->setName("status signal");
    signal->setHitTestable(false);
    for (int i = 0; i < 4; ++i) {
        const double barHeight = (4 + 3 * i) * unit;
        auto b = still(signal->add<RoundedRect>(3 * unit, barHeight, 0.8 * unit));
        b->setFillColor(ink);
        b->setAnchor(0.5, 1);
        // The last bar ends at x and the others step left by 4.5 units, leaving 1.5 between bars 3
        // wide. Heights are 4, 7, 10 and 13 units on one base, which centres the tallest on rowY.
        b->setPosition(x - (3 - i) * 4.5 * unit - 1.5 * unit, rowY + 6.5 * unit);
    }
}

void PhoneFrame::buildNotch(Group& group) {
    const ContentArea& area = m_runtime.content();
    const auto& device = m_runtime.device();
    const double pt = device.density / area.scale;  // content units per point
    const double length = 162 * pt, depth = 32 * pt, radius = 18 * pt;
    // Higher than the notch's depth by one radius, and placed with that excess beyond the screen's
    // edge, so that only the inner corners look round: upright it runs from 18 points above the
    // edge to 32 below.
    auto notch = still(group.add<RoundedRect>(length, depth + radius, radius));
    notch->setFillColor({0, 0, 0, 1});
    notch->setName("notch");
    if (area.orientation == Orientation::Portrait) {
        notch->setPosition(area.centre().x, area.originY + (depth - radius) / 2);
    } else {
        // Turned a quarter to the left, the notch lies along the left edge.
        notch->setRotation(90);
        notch->setPosition(area.originX + (depth - radius) / 2, area.centre().y);
    }
}

void PhoneFrame::buildHomeIndicator(Group& group, bool light) {
    const ContentArea& area = m_runtime.content();
    const double pt = m_runtime.device().density / area.scale;
    const double length = (area.orientation == Orientation::Portrait ? 134 : 210) * pt;
    auto indicator = still(group.add<RoundedRect>(length, 5 * pt, 2.5 * pt));
    indicator->setFillColor(light ? Color{1, 1, 1, 0.85} : Color{0, 0, 0, 0.8});
    indicator->setName("home indicator");
    // Leaves 8 points free under the indicator; the 2.5 is half its thickness, as the position is
    // its centre.
    indicator->setPosition(area.centre().x, area.originY + area.actualHeight - 8 * pt - 2.5 * pt);
}

}  // namespace simulator
