/*
 * Draws a wheel as layered rectangles with one group of labels per column, and turns a column by
 * moving its group's y. The position in rows is not stored but read back from that y, so drags,
 * tweens and direct placement cannot disagree. A released drag and turn() both go through snapTo,
 * which selects the target row at once and animates towards it; settled then reports the change.
 * Whatever takes hold of a column cancels its running tween first.
 */
#include "engine/widgets/picker_wheel.h"

#include "engine/stage.h"

#include <algorithm>
#include <cmath>

namespace engine::widgets {
namespace {

constexpr double kLabelPadding = 6;

std::shared_ptr<Rect> strip(Group& parent, double y, double w, double h, Fill fill, double anchorY) {
    auto r = parent.add<Rect>(w, h);
    r->setAnchor(0, anchorY);
    r->setPosition(0, y);
    r->setFill(std::move(fill));
    return r;
}

}  // namespace

// Children are added back to front: background, band, columns, fades, band lines. Or-ing
// visibleRows with 1 makes it odd, 4 becoming 5, and the lower bound of 1 catches negative counts.
PickerWheel::PickerWheel(Runtime& runtime, PickerWheelOptions options)
    : m_rt(runtime),
      m_width(options.width),
      m_rowHeight(options.rowHeight),
      m_visibleRows(std::max(1, options.visibleRows | 1)) {
    const double h = wheelHeight(), middle = h / 2;
    setClip(Box::fromSize(0, 0, m_width, h));

    auto back = strip(*this, 0, m_width, h, Fill::solid(options.background), 0);
    back->setHitTestable(true);  // takes the touches even where it is transparent
    strip(*this, middle, m_width, m_rowHeight, Fill::solid(options.bandColor), 0.5);

    double fixed = 0;
    int shared = 0;
    for (const auto& c : options.columns) {
        if (c.width > 0) fixed += c.width;
        else ++shared;
    }
    // With a width of 360 and columns of 120, 0 and 0, the two unsized ones get 120 each. Sized
    // columns that overrun the wheel leave a share of 0, not a negative one.
    const double share = shared ? std::max(0.0, m_width - fixed) / shared : 0;
    double left = 0;
    for (auto& spec : options.columns) {
        Column column;
        column.labels = std::move(spec.labels);
        column.left = left;
        column.width = spec.width > 0 ? spec.width : share;
        left += column.width;
        column.strip = add<Group>();
        // The rows roll past; a screen describes each column as one adjustable value instead.
        column.strip->access().hidden = true;
        column.strip->setX(column.left);
        for (std::size_t i = 0; i < column.labels.size(); ++i) {
            TextOptions look(column.labels[i], options.font, options.fontSize);
            look.wrap(std::max(1.0, column.width - 2 * kLabelPadding)).aligned(spec.align).colored(options.textColor);
            auto label = column.strip->add<Text>(m_rt.fontLibrary(), look);
            label->setAnchor(0, 0.5);
            label->setPosition(kLabelPadding, static_cast<double>(i) * m_rowHeight);
        }
        // The empty check comes first because size() - 1 would wrap round on an empty list. A
        // startIndex past the end selects the last row.
        if (!column.labels.empty()) column.selected = std::min(spec.startIndex, column.labels.size() - 1);
        column.settledOn = column.selected;
        m_columns.push_back(std::move(column));
        // The column has been moved from, so it is placed through the vector's element. With a
        // height of 220 and rows of 44, row 2 puts the strip at 110 - 88 = 22.
        placeAt(m_columns.back(), static_cast<double>(m_columns.back().selected));
    }

    // The rows fade into the background towards the edges, as on a drum.
    const Color solid = options.background.withAlpha(options.background.a * 0.92);
    const Color clear = options.background.withAlpha(0);
    const double fade = (h - m_rowHeight) / 2;
    if (fade > 0) {
        strip(*this, 0, m_width, fade, Fill::linear(solid, clear), 0);
        strip(*this, h, m_width, fade, Fill::linear(clear, solid), 1);
    }
    strip(*this, middle - m_rowHeight / 2, m_width, 1.5, Fill::solid(options.bandLineColor), 0.5);
    strip(*this, middle + m_rowHeight / 2, m_width, 1.5, Fill::solid(options.bandLineColor), 0.5);

    setTouchListener([this](TouchEvent& e) { return onTouch(e); });
}

const std::string& PickerWheel::selectedLabel(std::size_t column) const {
    const Column& c = m_columns.at(column);
    static const std::string none;
    return c.labels.empty() ? none : c.labels[c.selected];
}

double PickerWheel::clampPosition(const Column& column, double position) const {
    if (column.labels.empty()) return 0;
    return std::clamp(position, 0.0, static_cast<double>(column.labels.size() - 1));
}

void PickerWheel::placeAt(Column& column, double position) {
    column.strip->setY(wheelHeight() / 2 - position * m_rowHeight);
}

// The inverse of placeAt, so it is also right in the middle of a tween: a strip at 22 in that
// wheel reads (110 - 22) / 44 = 2.
double PickerWheel::position(std::size_t column) const {
    return (wheelHeight() / 2 - m_columns.at(column).strip->y()) / m_rowHeight;
}

bool PickerWheel::isSettled() const {
    if (m_touchId >= 0) return false;
    return std::none_of(m_columns.begin(), m_columns.end(), [](const Column& c) { return c.snapping; });
}

// Cancelling the tween drops its completion, and settledOn moves along with selected, so neither
// this call nor a later snap back to the same row reports a change.
void PickerWheel::setSelectedIndex(std::size_t column, std::size_t index) {
    Column& c = m_columns.at(column);
    if (c.labels.empty()) return;
    m_rt.tweens().cancel(*c.strip);
    c.snapping = false;
    c.selected = c.settledOn = std::min(index, c.labels.size() - 1);
    placeAt(c, static_cast<double>(c.selected));
}

void PickerWheel::turn(std::size_t column, int rows) {
    Column& c = m_columns.at(column);
    if (c.labels.empty() || rows == 0) return;
    const auto last = static_cast<long>(c.labels.size()) - 1;
    // Counts from the selected row, not from the one showing, so quick notches add up: two turns
    // by 1 from row 2 aim at row 4 even while the strip is still passing row 3.
    const auto target = static_cast<std::size_t>(std::clamp(static_cast<long>(c.selected) + rows, 0L, last));
    if (target == c.selected && !c.snapping) return;
    m_turned = true;
    snapTo(column, position(column), target);
}

// Finds the first column whose right edge lies beyond x; points outside the wheel go to the first
// or last column. With no columns the 0 returned is not a valid index, so callers check for that
// first.
std::size_t PickerWheel::columnAt(double localX) const {
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (localX < m_columns[i].left + m_columns[i].width) return i;
    return m_columns.empty() ? 0 : m_columns.size() - 1;
}

void PickerWheel::turnAt(Point contentPoint, int rows) {
    if (!m_columns.empty()) turn(columnAt(contentToLocal(contentPoint).x), rows);
}

// selected changes here but settledOn only on arrival, and the difference is what settled reports.
// from sets just the duration; the tween itself starts at the strip's current y.
void PickerWheel::snapTo(std::size_t index, double from, std::size_t target) {
    Column& c = m_columns[index];
    m_rt.tweens().cancel(*c.strip);
    c.selected = target;
    const double distance = std::abs(static_cast<double>(target) - from);
    if (distance < 1e-9) {
        placeAt(c, static_cast<double>(target));
        settled(index);
        return;
    }
    c.snapping = true;
    // One row takes 180 + 220 = 400 ms and four take 620; the cap of 900 applies from about 11
    // rows.
    const double ms = std::clamp(kSnapMinMs + 220 * std::sqrt(distance), kSnapMinMs, kSnapMaxMs);
    // The strip is this wheel's child: the tween (and its callback) ends when the wheel goes.
    m_rt.tweens().to(c.strip, TweenSpec()
                                  .y(wheelHeight() / 2 - static_cast<double>(target) * m_rowHeight)
                                  .time(ms)
                                  .easing(Easing::OutCubic)
                                  .onComplete([this, index](DisplayObject&) { settled(index); }));
}

// All state is updated before the listener runs, so it may query the wheel or start another turn
// from inside the call. A column dragged away and back to its old row reports nothing.
void PickerWheel::settled(std::size_t index) {
    Column& c = m_columns[index];
    c.snapping = false;
    if (c.selected == c.settledOn) return;
    c.settledOn = c.selected;
    if (m_onChange) m_onChange(*this, index, c.selected);
}

bool PickerWheel::onTouch(TouchEvent& event) {
    const Point local = contentToLocal({event.x, event.y});
    switch (event.phase) {
        case TouchPhase::Began: {
            // One finger drives the wheel at a time; a second one is swallowed, even over another
            // column.
            if (m_touchId >= 0 || m_columns.empty()) return true;
            const std::size_t index = columnAt(local.x);
            Column& c = m_columns[index];
            m_rt.tweens().cancel(*c.strip);
            c.snapping = false;
            m_touchId = event.id;
            m_dragColumn = index;
            m_dragStartY = local.y;
            m_dragStartPosition = position(index);
            m_tracker.reset();
            m_tracker.add(event.time, local.y);
            if (event.stage) event.stage->setFocus(this, event.id);
            return true;
        }
        case TouchPhase::Moved: {
            if (event.id != m_touchId) return true;
            Column& c = m_columns[m_dragColumn];
            const double now = position(m_dragColumn);
            // Measured from where the drag began, so a finger pulled past the last row must come
            // back as far before the column moves again. From position 3, 22 units down with rows
            // of 44 gives 2.5.
            const double wanted = clampPosition(c, m_dragStartPosition - (local.y - m_dragStartY) / m_rowHeight);
            if (wanted != now) {
                m_turned = true;
                placeAt(c, wanted);
                c.selected = static_cast<std::size_t>(std::lround(wanted));
            }
            m_tracker.add(event.time, local.y);
            return true;
        }
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            if (event.id != m_touchId) return true;
            // Cleared before snapTo, which may settle at once and call the listener; isSettled()
            // must not still see a finger down.
            m_touchId = -1;
            if (event.stage) event.stage->setFocus(nullptr, event.id);
            Column& c = m_columns[m_dragColumn];
            m_tracker.add(event.time, local.y);
            const double speed = event.phase == TouchPhase::Ended ? m_tracker.velocity(event.time) : 0;
            const double from = position(m_dragColumn);
            // Where the glide would stop, to the nearest row: a flick turns the wheel on.
            const double aim = clampPosition(c, from - Glide::distance(speed) / m_rowHeight);
            // From row 2 with rows of 44, a speed of -0.4 glides -130 units, so aim is about 4.95
            // and the wheel snaps to row 5.
            snapTo(m_dragColumn, from, static_cast<std::size_t>(std::lround(aim)));
            return true;
        }
    }
    return true;
}

}  // namespace engine::widgets
