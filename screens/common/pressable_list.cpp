/*
 * Lays out cells in a scroll view and attaches a press control to those that are to be pressed.
 * The caller adds cells, fills them, makes them pressable and then calls updateHeight(), since
 * adding or clearing cells leaves the scroll height as it was. Cell positions come from the cell
 * count in a grid and from the previous cell's bottom in a stack of rows.
 */
#include "screens/common/pressable_list.h"

#include <algorithm>

namespace screens {

using namespace engine;

std::shared_ptr<PressableList> PressableList::create(Runtime& runtime, Group& parent, PressableListOptions options) {
    std::shared_ptr<PressableList> list(new PressableList(runtime, std::move(options)));
    PressableListOptions& o = list->m_options;
    // cellWidth() divides by the column count and addCell() takes a remainder by it, so it must be
    // at least 1.
    if (o.columns < 1) o.columns = 1;
    list->m_view = std::make_shared<widgets::ScrollView>(runtime, o.view);
    list->m_view->setName(o.name);
    if (o.index)
        parent.insert(*o.index, list->m_view);
    else
        parent.insert(list->m_view);
    if (o.thumb) {
        list->m_thumb = ScrollThumb::create(runtime, parent, list->m_view, *o.thumb);
        // create() has added the image to the parent already; this places it right after the view,
        // at 3 for a view at 2.
        parent.insert(static_cast<std::size_t>(parent.indexOf(*list->m_view) + 1), list->m_thumb->image());
    }
    return list;
}

ListCell& PressableList::addCell(const std::string& name) {
    const std::size_t index = m_cells.size();
    const auto columns = static_cast<std::size_t>(m_options.columns);
    auto group = m_view->content().add<Group>();
    group->setName(name);
    // With 3 columns, a cell height of 100 and a top padding of 10, cell 7 lands in row 2, column
    // 1: top 210, one cell width from the left.
    const double top = m_options.topPadding + m_options.cellHeight * static_cast<double>(index / columns);
    group->setPosition(cellWidth() * static_cast<double>(index % columns), top);
    m_cells.push_back(ListCell{index, group, nullptr, nullptr, top, m_options.cellHeight});
    // The reference points into a vector, so it holds only until the next cell is added or the
    // list is cleared.
    return m_cells.back();
}

ListCell& PressableList::addRow(const std::string& name, double height) {
    // With a top padding of 10, rows of 40 and 60 start at 10 and 50, and the next one at 110.
    const double top = m_cells.empty() ? m_options.topPadding : m_cells.back().top + m_cells.back().height;
    auto group = m_view->content().add<Group>();
    group->setName(name);
    group->setPosition(0, top);
    m_cells.push_back(ListCell{m_cells.size(), group, nullptr, nullptr, top, height});
    return m_cells.back();
}

void PressableList::clear() {
    for (auto& cell : m_cells) cell.group->removeSelf();
    m_cells.clear();
}

void PressableList::makePressable(ListCell& cell, CellPress press) {
    std::shared_ptr<DisplayObject> target = press.target;
    if (!target) {
        auto zone = cell.group->add<Rect>(cellWidth(), cell.height);
        zone->setName(press.zoneName);
        zone->setAnchor(0, 0);
        zone->setAlpha(0);
        // The zone is transparent, so hit testing is switched on explicitly for it to take
        // touches.
        zone->setHitTestable(true);
        target = zone;
    }
    PressOptions options;
    options.drift = press.drift;
    options.releaseDistance = press.releaseDistance;
    options.handOffDistance = widgets::ScrollView::kHandOffDistance;
    options.handOff = m_view->handOff();
    options.onPress = std::move(press.onPress);
    options.onAbandon = std::move(press.onAbandon);
    if (press.onRelease)
        options.onRelease = [index = cell.index, fn = std::move(press.onRelease)](PressControl& c) { fn(index, c); };
    cell.zone = target;
    cell.control = PressControl::attach(*target, std::move(options));
    target->access().role = press.role;
    target->access().label = std::move(press.label);
    target->access().hint = std::move(press.hint);
}

double PressableList::contentHeight() const {
    // Starting from the padding gives an empty list just its two paddings. Seven cells of 100 in 3
    // columns, with paddings 10 and 20, give 310 + 20 = 330.
    double bottom = m_options.topPadding;
    for (const auto& cell : m_cells) bottom = std::max(bottom, cell.top + cell.height);
    return bottom + m_options.bottomPadding;
}

void PressableList::updateHeight() {
    const double height = contentHeight();
    m_view->setScrollHeight(height);
    if (m_thumb) {
        m_thumb->setContentHeight(height);
        m_thumb->setViewHeight(m_view->viewHeight());
    }
}

void PressableList::setPressable(bool pressable) {
    // Reaches only the cells present now; those never made pressable have no zone and are skipped.
    for (auto& cell : m_cells)
        if (cell.zone) cell.zone->setHitTestable(pressable);
}

}  // namespace screens
