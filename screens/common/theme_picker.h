#pragma once
// `createThemeObjects`: the theme picker, a light panel in the lower half of the screen with one
// round swatch per theme (a vertical gradient from the theme's light to its dark colour), the
// title "Tema" and a close button. It is built off screen to the right; open() slides it in.
//
// Layout: swatches of diameter d = 53 with gaps g = 0.3 d, seven to a row (a row 466.4 wide),
// the panel 48 wider than a row and 3 d high. When that panel would not fit the visible width,
// rows hold five swatches (the seventh theme wraps to a second row) and the panel is 4 d high.
//
// The panel is a Popup: it registers its close function in `clearPopup` once it has slid in, and
// a newer open or close replaces a running slide.

#include "engine/group.h"
#include "engine/runtime.h"
#include "screens/common/popup.h"
#include "style/colors.h"

#include <functional>
#include <memory>

namespace services {
struct MyModules;
}

namespace screens {

struct ThemePickerLayout {
    static constexpr double d = 53;
    static constexpr double g = 0.3 * d;
    static constexpr double margin = 48;  // panel width beyond a row

    int perRow = 7;
    int rows = 1;
    double rowWidth = 0;
    double panelWidth = 0;
    double panelHeight = 0;
};
ThemePickerLayout themePickerLayout(double actualContentWidth, int themes = style::themeCount);

inline constexpr double themePanelSlideInMs = 500;
inline constexpr double themePanelSlideOutMs = 300;

class ThemePicker : public std::enable_shared_from_this<ThemePicker> {
public:
    using PickCallback = std::function<void(int themeIndex)>;
    using CloseCallback = std::function<void()>;

    ThemePicker(engine::Runtime& runtime, services::MyModules& modules, std::shared_ptr<engine::Group> group,
                PickCallback onPick, CloseCallback onClose);
    ThemePicker(const ThemePicker&) = delete;
    ThemePicker& operator=(const ThemePicker&) = delete;

    // Slides the panel in (500 ms, exponential ease-out). Once it has arrived (or the slide was
    // interrupted, which puts it in place at once) its close function becomes `clearPopup` of
    // `myModules`, so the back key can close it.
    void open();
    // The picker's close function: clears `clearPopup`, slides the panel out (300 ms, cubic
    // ease-in) and then runs the close callback. From the close button a dark ripple plays first.
    enum class CloseFrom { Elsewhere, CloseButton };
    void close(CloseFrom from = CloseFrom::Elsewhere);
    // What `clearPopup` of `myModules` holds while the picker is open.
    std::function<void()> clearPopup();

    using State = PopupState;
    State state() const { return m_popup->state(); }
    const std::shared_ptr<engine::Group>& group() const { return m_group; }
    const ThemePickerLayout& layout() const { return m_layout; }
    // The horizontal offset of the group while the picker is closed.
    double offscreenX() const { return m_offscreenX; }

private:
    friend std::shared_ptr<ThemePicker> createThemeObjects(engine::Runtime&, services::MyModules&,
                                                           const std::shared_ptr<engine::Group>&, const style::Colors&,
                                                           PickCallback, CloseCallback);
    void build(const style::Colors& c);
    void buildFrame(double cx, double cy);
    void buildCloseButton(double right, double top);
    void buildSwatches(const style::Colors& c, double left, double top);

    engine::Runtime& m_runtime;
    services::MyModules& m_modules;
    std::shared_ptr<engine::Group> m_group;
    PickCallback m_onPick;
    CloseCallback m_onClose;
    ThemePickerLayout m_layout;
    double m_offscreenX = 0;
    std::shared_ptr<Popup> m_popup;
    std::weak_ptr<engine::DisplayObject> m_closeButton;
    std::vector<std::weak_ptr<engine::DisplayObject>> m_swatches;  // by theme, from 1
};

// Builds the picker into `group` (which the caller has placed in its scene) and puts the group
// off screen to the right. `onPick` runs on the release of a swatch with its theme index
// (1 to 7); `onClose` after the picker has slid out.
std::shared_ptr<ThemePicker> createThemeObjects(engine::Runtime& runtime, services::MyModules& modules,
                                                const std::shared_ptr<engine::Group>& group, const style::Colors& c,
                                                ThemePicker::PickCallback onPick, ThemePicker::CloseCallback onClose);

}  // namespace screens
