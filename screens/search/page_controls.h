#pragma once
// The page controls under the last result row: the indicator "p di n" and a row of round buttons
// in the theme's button colours, left to right "prev", "1" (from page 3 on), the current page
// (which does nothing) and "next". Each button is an icon control over the gradient disc, handing
// the touch to the list after a vertical move of more than 10.

#include "engine/color.h"
#include "engine/group.h"
#include "engine/runtime.h"
#include "engine/shapes.h"
#include "engine/widgets/scroll_view.h"
#include "screens/common/icon_button.h"
#include "style/colors.h"

#include <functional>
#include <memory>
#include <string>

namespace screens::search {

enum class PageButton { Prev, First, Current, Next };

inline constexpr double pageButtonSize = 64;
inline constexpr double pageButtonPitch = 88;

std::string pageIndicator(int page, int pages);

class PageControls {
public:
    // Builds the controls into the list's content with their top at `top`.
    PageControls(engine::Runtime& runtime, const std::shared_ptr<engine::widgets::ScrollView>& list, double top,
                 int page, int pages, const style::ColorPair& buttons, std::function<void(PageButton)> onPress);
    ~PageControls();
    PageControls(const PageControls&) = delete;
    PageControls& operator=(const PageControls&) = delete;

    double height() const { return m_height; }
    void recolor(const style::ColorPair& buttons);

private:
    void addButton(PageButton which, double x, double y, const std::string& label, const std::string& name);

    engine::Runtime& m_rt;
    std::weak_ptr<engine::widgets::ScrollView> m_list;
    std::shared_ptr<engine::Group> m_group;
    std::vector<std::shared_ptr<engine::Circle>> m_discs;
    std::vector<std::shared_ptr<IconButton>> m_buttons;
    std::function<void(PageButton)> m_onPress;
    double m_height = 0;
};

}  // namespace screens::search
