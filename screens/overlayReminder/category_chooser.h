#pragma once
// The category chooser: a full-screen panel with the title "Categorie:", a close icon at the top
// right and the scrolling list of the 47 rows, each with a check box that shows a tick when the
// row is selected, and the scroll thumb (white at 40 %) at the right edge. It fades in over
// 200 ms with its list at the top, and out over 200 ms when closed (icon or back key).
//
// Once fully in, the panel hides everything under it: `onCovering(true)` tells the screen to hide
// what lies below, dim layer included, so that a scrolling frame draws only what can be seen. It
// comes back (`onCovering(false)`) as soon as a close starts.

#include "screens/common/icon_button.h"
#include "screens/common/popup.h"
#include "screens/common/pressable_list.h"
#include "screens/overlayReminder/category_rows.h"
#include "services/context.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace screens::overlayReminder {

inline constexpr double chooserFadeMs = 200;
inline constexpr double chooserThumbOpacity = 0.4;

class CategoryChooser {
public:
    using Tapped = std::function<void(std::size_t index)>;
    static std::shared_ptr<CategoryChooser> create(services::Context& ctx, engine::Group& layer,
                                                   const CategoryRows& rows, Tapped onTapped,
                                                   std::function<void()> onClosed,
                                                   std::function<void(bool covering)> onCovering = {});

    void open();
    void close() { m_popup->close(); }
    bool isOpen() const { return m_popup->isOpen(); }
    // Shows each row's check box as `rows` has it.
    void refresh(const CategoryRows& rows);
    // The list's scroll height: the end of its last row plus the bottom safe-area inset.
    void updateHeight();
    PressableList& list() { return *m_list; }

private:
    explicit CategoryChooser(services::Context& ctx) : m_ctx(ctx) {}

    services::Context& m_ctx;
    std::shared_ptr<engine::Group> m_group;
    std::shared_ptr<PressableList> m_list;
    std::shared_ptr<IconButton> m_close;
    std::vector<std::pair<std::shared_ptr<engine::Image>, std::shared_ptr<engine::Image>>> m_boxes;  // ticked, empty
    std::shared_ptr<Popup> m_popup;
};

}  // namespace screens::overlayReminder
