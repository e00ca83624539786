#pragma once
// The home screen's list: one 80-high row per catalogue entry from "Ricerca" on (the promotion
// entry gets none), each a theme gradient with a faint inset panel and a separator, an icon, the
// entry's name (wrapped at the list's width − 118), its subtitle when it has one, the number of
// quotes for the all-quotes and category rows, and the "NUOVO!" badge for newly added categories.
//
// The rows are the cells of a PressableList: the press-and-release rule without the drift test,
// and a finger that moves more than 10 vertically hands the touch to the list, which scrolls.

#include "services/context.h"
#include "engine/image.h"
#include "engine/press_control.h"
#include "engine/shapes.h"
#include "engine/text.h"
#include "engine/widgets/scroll_view.h"
#include "screens/common/pressable_list.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace screens::scene1 {

inline constexpr double rowHeight = 80;
inline constexpr double rowTextMargin = 118;  // the title wraps at the list's width less this
inline constexpr double titleCountGap = 12;   // the least room between a title's line and its count

// The widest a title's line may be beside a count `countWidth` wide without reaching it (less a
// gap), and never wider than the list's width less rowTextMargin.
double titleWrapWidth(double listWidth, double countWidth);

struct HomeRow {
    std::string category;  // the entry's display name
    std::string subtitle;
    int entryRow = 0;  // the entry's position in the catalogue, 1 to 49
    bool seleccionado = false;
    std::optional<int> count;
    bool isNew = false;

    // The colours the row's background shows now (its gradient's top and bottom).
    engine::Color top, bottom;

    std::shared_ptr<engine::Group> group;
    std::shared_ptr<engine::Image> background;
    std::shared_ptr<engine::Rect> touch;
    std::shared_ptr<engine::Text> title;
    std::shared_ptr<engine::Text> countText;
    std::shared_ptr<engine::Text> badge;
    std::shared_ptr<engine::PressControl> control;
};

struct RowColors {
    engine::Color light, dark, accent;
};

class CategoryList {
public:
    using PressHandler = std::function<void(HomeRow&)>;

    // Fills the list's content. `newCategories`: the names a release marks as new; `showBadges`
    // whether they are marked in this build of the screen.
    CategoryList(services::Context& ctx, const std::shared_ptr<PressableList>& list,
                 const std::set<std::string>& newCategories, bool showBadges, PressHandler onRelease);

    std::vector<HomeRow>& rows() { return m_rows; }
    const std::vector<HomeRow>& rows() const { return m_rows; }
    HomeRow* find(const std::string& category);
    double contentHeight() const { return rowHeight * static_cast<double>(m_rows.size()); }

    // Makes `row` the one selected row.
    void select(const HomeRow& row);
    void recolor(const RowColors& colors);
    // While the theme panel is open the rows let touches through to the list.
    void setPressable(bool pressable);

private:
    void addRow(int entryRow, const std::set<std::string>& newCategories, bool showBadges);
    void addTexts(HomeRow& row, engine::Group& group, double width);
    // The picture of a row's background in these colours, made on first use.
    std::string artworkFor(const engine::Color& top, const engine::Color& bottom);

    services::Context& m_ctx;
    std::shared_ptr<PressableList> m_list;
    PressHandler m_onRelease;
    std::vector<HomeRow> m_rows;
    RowColors m_colors{};
    bool m_colored = false;
    std::map<std::string, std::string> m_artwork;  // colour key -> image name
};

}  // namespace screens::scene1
