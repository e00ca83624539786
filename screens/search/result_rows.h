#pragma once
// The search results: one row per quote of the page, stacked from the top of the list, each as
// high as its phrase and author with their margins. A row is a theme gradient (the accent at its
// top when selected) with the phrase centred and wrapped by the word-wrap rule at 72 bytes, or by
// the text engine at resultTextWidth when the broken text is wider, the author under it at half
// the phrase's size plus 8, dimmed, a separator and an eye icon at its right end, which the
// texts keep clear of. The whole phrase is always shown.
//
// The rows are the cells of the screen's pressable list (rows of their own heights): a row follows
// the press-and-release rule, and a finger that moves more than 10 vertically scrolls the list.

#include "engine/color.h"
#include "engine/group.h"
#include "engine/image.h"
#include "engine/press_control.h"
#include "engine/runtime.h"
#include "engine/shapes.h"
#include "engine/text.h"
#include "screens/common/pressable_list.h"
#include "services/quote_database.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace screens::search {

inline constexpr std::size_t phraseWrapLimit = 72;
inline constexpr double rowMarginTop = 20;
inline constexpr double rowMarginGap = 8;
inline constexpr double rowMarginBottom = 22;
inline constexpr double eyeGap = 12;  // between the texts and the eye icon

// The widest the phrase and the author may be in a row of that width.
double resultTextWidth(double rowWidth);

struct ResultRow {
    std::int64_t id = 0;
    bool selected = false;
    double top = 0, height = 0;
    std::shared_ptr<engine::Group> group;
    std::shared_ptr<engine::Rect> background;
    std::shared_ptr<engine::Text> phrase;
    std::shared_ptr<engine::Text> author;  // null for a quote without one
    std::shared_ptr<engine::DisplayObject> touch;  // named "row N", N from 1
    std::shared_ptr<engine::PressControl> control;
};

struct RowColors {
    engine::Color light, dark, accent;
};

class ResultRows {
public:
    using PressHandler = std::function<void(std::size_t index, engine::PressControl& control)>;

    ResultRows(engine::Runtime& runtime, std::shared_ptr<PressableList> list, PressHandler onRelease);

    // Adds a row under the last one and returns its height.
    double add(const services::Quote& quote);
    void clear();
    std::vector<ResultRow>& rows() { return m_rows; }
    const std::vector<ResultRow>& rows() const { return m_rows; }
    double height() const;

    // Makes the row at `index` the one selected row, recoloured at once.
    void select(std::size_t index);
    const ResultRow* selected() const;
    void recolor(const RowColors& colors);

private:
    void paint(ResultRow& row) const;

    engine::Runtime& m_rt;
    std::shared_ptr<PressableList> m_list;
    PressHandler m_onRelease;
    std::vector<ResultRow> m_rows;
    RowColors m_colors{};
};

}  // namespace screens::search
