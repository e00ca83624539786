#pragma once
// A picker wheel: side-by-side columns of labels, each turned on its own, the row in the middle
// band being the column's selection. Create it with Group::add:
// parent.add<PickerWheel>(runtime, PickerWheelOptions{...}); (0, 0) is its top-left corner.
//
// A drag turns the column it began on, following the finger; on release the column glides on
// with the finger's speed and snaps to the nearest row (with a finger that stopped first, the
// row nearest to where it is). turn() turns a column by whole rows, as a mouse wheel's notches
// do. selectedIndex is the row the column shows or is settling on. The change listener runs
// when a column settles on another row than before. wasTurned tells whether the person turned
// any column since the wheel was made or since markShown(); setSelectedIndex does not count.

#include "engine/color.h"
#include "engine/font_library.h"
#include "engine/group.h"
#include "engine/runtime.h"
#include "engine/shapes.h"
#include "engine/text.h"
#include "engine/widgets/kinetic.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::widgets {

struct PickerColumn {
    std::vector<std::string> labels;
    std::size_t startIndex = 0;
    double width = 0;  // 0: an equal share of the width the sized columns leave
    TextAlign align = TextAlign::Center;
};

struct PickerWheelOptions {
    std::vector<PickerColumn> columns;
    double width = 360;
    double rowHeight = 44;
    int visibleRows = 5;  // odd: as many above the band as below
    std::string font;     // empty: the default font
    double fontSize = 24;
    Color textColor{0.12, 0.12, 0.12, 1};
    Color background{1, 1, 1, 1};           // also the colour the rows fade into at the edges
    Color bandColor{0.0, 0.0, 0.0, 0.06};   // the highlight band behind the selected row
    Color bandLineColor{0.0, 0.0, 0.0, 0.25};
};

class PickerWheel : public Group {
public:
    static constexpr double kSnapMinMs = 180, kSnapMaxMs = 900;

    PickerWheel(Runtime& runtime, PickerWheelOptions options);

    std::size_t columnCount() const { return m_columns.size(); }
    std::size_t rowCount(std::size_t column) const { return m_columns.at(column).labels.size(); }
    std::size_t selectedIndex(std::size_t column) const { return m_columns.at(column).selected; }
    const std::string& selectedLabel(std::size_t column) const;
    // Puts a column on a row at once; no event, and it does not count as a turn.
    void setSelectedIndex(std::size_t column, std::size_t index);
    // Turns a column by whole rows (negative: back towards the first), animated.
    void turn(std::size_t column, int rows);
    // The same for the column under a content point (what a mouse wheel over the picker turns).
    void turnAt(Point contentPoint, int rows);
    // The column's position in rows (fractional while it moves); the selected row when settled.
    double position(std::size_t column) const;
    bool isSettled() const;

    bool wasTurned() const { return m_turned; }
    void markShown() { m_turned = false; }

    using ChangeListener = std::function<void(PickerWheel&, std::size_t column, std::size_t index)>;
    void setChangeListener(ChangeListener listener) { m_onChange = std::move(listener); }

    double wheelWidth() const { return m_width; }
    double wheelHeight() const { return m_rowHeight * m_visibleRows; }
    double width() const override { return m_width; }
    double height() const override { return wheelHeight(); }
    Box localBox() const override { return Box::fromSize(0, 0, m_width, wheelHeight()); }

private:
    struct Column {
        std::vector<std::string> labels;
        double left = 0, width = 0;
        std::shared_ptr<Group> strip;  // the labels, one row apart; moved to turn the column
        std::size_t selected = 0;
        std::size_t settledOn = 0;     // where it last came to rest, for the change listener
        bool snapping = false;
    };

    bool onTouch(TouchEvent& event);
    std::size_t columnAt(double localX) const;
    void placeAt(Column& column, double position);
    void snapTo(std::size_t index, double position, std::size_t target);
    void settled(std::size_t index);
    double clampPosition(const Column& column, double position) const;

    Runtime& m_rt;
    double m_width, m_rowHeight;
    int m_visibleRows;
    std::vector<Column> m_columns;
    bool m_turned = false;
    ChangeListener m_onChange;

    int m_touchId = -1;
    std::size_t m_dragColumn = 0;
    double m_dragStartY = 0, m_dragStartPosition = 0;
    VelocityTracker m_tracker;
};

}  // namespace engine::widgets
