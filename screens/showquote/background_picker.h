#pragma once
// The background picker: a white panel over the whole screen with the header "Immagine" and a
// close button, and under it the 152 backgrounds as 150-unit thumbnails in a scrolling grid
// (photos cut from the three atlases, gradients drawn like the card's). Tapping a thumbnail other
// than the background in force hands its number to the viewer, which applies it and closes the
// picker. The back key closes it through `clearPopup3`. The list keeps its offset between
// openings; page arrows step it a screen up or down.
//
// Names for scripts: "picker", "pickerClose", "pickerItem N", "pickerUp", "pickerDown",
// "pickerThumb", "pickerCheck", "picker list".

#include "screens/common/icon_button.h"
#include "screens/common/popup.h"
#include "screens/common/pressable_list.h"
#include "screens/showquote/picker_grid.h"
#include "services/backgrounds.h"
#include "services/context.h"

#include "engine/group.h"
#include "engine/image.h"
#include "engine/tweens.h"

#include <functional>
#include <memory>
#include <optional>

namespace screens::showquote {

inline constexpr const char* pickerTitle = "Immagine";
inline constexpr double pickerCloseDelayMs = 30;
inline constexpr double pickerFlashHoldMs = 1000;
inline constexpr double pageArrowSize = 64;
inline constexpr double pageArrowOpacity = 0.3;
inline constexpr double pageScrollMs = 100;
inline constexpr engine::Color pickerThumbTint = engine::Color::grey(0.15);
inline constexpr double pickerThumbOpacity = 0.6;

class BackgroundPicker : public std::enable_shared_from_this<BackgroundPicker> {
public:
    using Choose = std::function<void(int n, std::optional<services::GradientRows> rows)>;

    static std::shared_ptr<BackgroundPicker> create(services::Context& ctx, engine::Group& layer, double statusBar,
                                                    double titleX, Choose choose);

    void open();
    void close();
    // Puts the check mark on background n.
    void mark(int n);
    // The number under the check mark (the card's, once chosen).
    int checkOn() const { return m_checkOn; }
    bool isOpen() const { return m_popup && m_popup->isOpen(); }
    std::optional<double> myOffsetY() const { return m_offset; }
    const PickerGrid& grid() const { return m_grid; }
    const std::shared_ptr<PressableList>& list() const { return m_list; }
    // Steps the list a page up (true) or down, as the arrows do.
    void page(bool up);
    // Told when the panel covers the screen (true) and when it has gone (false).
    std::function<void(bool covering)> onCover;

private:
    explicit BackgroundPicker(services::Context& ctx) : m_ctx(ctx) {}
    void build(engine::Group& layer, double statusBar, double titleX);
    void buildItems();
    void onScroll(const engine::widgets::ScrollEvent& e);
    void showArrows();
    void fadeArrowsOut();

    services::Context& m_ctx;
    Choose m_choose;
    std::shared_ptr<Popup> m_popup;
    std::shared_ptr<engine::Group> m_panel;
    std::shared_ptr<PressableList> m_list;
    std::shared_ptr<engine::Image> m_check;
    std::shared_ptr<IconButton> m_up, m_down;
    engine::TweenHandle m_arrowsIn[2], m_arrowsOut[2];
    PickerGrid m_grid;
    int m_checkOn = 0;
    std::optional<double> m_offset;
};

}  // namespace screens::showquote
