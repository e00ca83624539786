#pragma once
// A pressable list or grid: cells in rows (one column or several) on a vertical ScrollView, each
// pressed by the press-and-release rule with the list's handover: a finger that moves more than
// ScrollView::kHandOffDistance (10) vertically lets go of the cell and scrolls the list instead.
// The content height is the cells' rows plus the padding above and below; updateHeight() hands it
// to the view and to the optional scroll thumb (screens/common/scroll_thumb.h).
//
// A cell is a group at its cell's top-left corner in the content. By default its press goes to an
// invisible zone over the whole cell, put on top once the cell has been filled; a cell may name
// another object of its own to take the press (a game's icon, say).
//
// A one-column list may instead stack rows of their own heights (addRow), each directly under the
// one before; clear() empties the list for a new set of rows.

#include "engine/group.h"
#include "engine/press_control.h"
#include "engine/runtime.h"
#include "engine/widgets/scroll_view.h"
#include "screens/common/scroll_thumb.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace screens {

struct PressableListOptions {
    std::string name;
    engine::widgets::ScrollViewOptions view;
    int columns = 1;
    double cellHeight = 0;  // the rows' pitch
    double topPadding = 0, bottomPadding = 0;
    // Where the view goes among the parent's children; nothing: on top. The thumb goes just above.
    std::optional<std::size_t> index;
    std::optional<ScrollThumb::Options> thumb;
};

struct CellPress {
    std::shared_ptr<engine::DisplayObject> target;  // nothing: a zone over the whole cell
    std::string zoneName = "cell touch";
    // What a screen reader says the cell is; it goes on the object that takes the press.
    engine::AccessRole role = engine::AccessRole::Button;
    std::string label;
    std::string hint;
    engine::DriftTest drift = engine::DriftTest::Off;
    std::optional<double> releaseDistance;
    std::function<void(engine::DisplayObject&)> onPress;
    std::function<void(engine::DisplayObject&)> onAbandon;
    std::function<void(std::size_t index, engine::PressControl&)> onRelease;
};

struct ListCell {
    std::size_t index = 0;
    std::shared_ptr<engine::Group> group;
    std::shared_ptr<engine::DisplayObject> zone;  // what takes the press
    std::shared_ptr<engine::PressControl> control;
    double top = 0, height = 0;  // in the content
};

class PressableList {
public:
    static std::shared_ptr<PressableList> create(engine::Runtime& runtime, engine::Group& parent,
                                                 PressableListOptions options);
    PressableList(const PressableList&) = delete;
    PressableList& operator=(const PressableList&) = delete;

    const std::shared_ptr<engine::widgets::ScrollView>& view() const { return m_view; }
    const std::shared_ptr<ScrollThumb>& thumb() const { return m_thumb; }
    double cellWidth() const { return m_view->viewWidth() / m_options.columns; }
    double cellHeight() const { return m_options.cellHeight; }

    // A new cell's group, placed at the next free cell; fill it, then make it pressable.
    ListCell& addCell(const std::string& name = {});
    // A new full-width cell `height` high, directly under the last one (one column only).
    ListCell& addRow(const std::string& name, double height);
    // Removes every cell with what it shows.
    void clear();
    void makePressable(ListCell& cell, CellPress press);
    std::vector<ListCell>& cells() { return m_cells; }
    const std::vector<ListCell>& cells() const { return m_cells; }

    double contentHeight() const;
    // Gives the view its scrollable height and the thumb its content and view heights.
    void updateHeight();
    // A list that is not pressable lets touches through to the view, which scrolls.
    void setPressable(bool pressable);

private:
    PressableList(engine::Runtime& runtime, PressableListOptions options) : m_runtime(runtime), m_options(std::move(options)) {}

    engine::Runtime& m_runtime;
    PressableListOptions m_options;
    std::shared_ptr<engine::widgets::ScrollView> m_view;
    std::shared_ptr<ScrollThumb> m_thumb;
    std::vector<ListCell> m_cells;
};

}  // namespace screens
