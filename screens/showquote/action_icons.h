#pragma once
// The viewer's action icons: share and the favourite star in the upper row, save, background,
// author, font, copy and random in the lower one (or two), the previous and next arrows on the
// card. Icons are 64 units at 0.8 opacity over a tap zone; on release the zone flashes the
// theme's light colour, the share choice closes, and 20 ms later the action runs (the ones that
// need quotes only while the set holds some).
//
// Names for scripts: "share", "star", "save", "background", "author", "font", "copy", "random"
// (the zones), "prev", "next" (the arrows).

#include "screens/common/icon_button.h"
#include "screens/showquote/viewer_layout.h"
#include "services/context.h"

#include "engine/group.h"
#include "engine/image.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace screens::showquote {

inline constexpr double iconOpacity = 0.8;
inline constexpr double zoneRadius = 10;
inline constexpr double pressDelayMs = 20;
inline constexpr double arrowSize = 150;
// The arrows lie on the picture: white at 0.3 vanished on light photos. Over a faint dark disc
// (inside the arrow's ring) they keep 3:1 against what is behind them on any background.
inline constexpr double arrowOpacity = 0.95;
inline constexpr double arrowPressedOpacity = 0.6;
inline constexpr engine::Color arrowDisc{0, 0, 0, 0.45};
inline constexpr double arrowDiscRadius = 0.36 * arrowSize;

struct ActionHandlers {
    std::function<bool()> hasQuotes;
    std::function<void()> closeShare;  // `myTransition` with 0
    // At the star's release, before its action runs 20 ms later (when an arrow, acting at once,
    // may have moved the viewer on): the quote shown now is the one the star is for.
    std::function<void()> starReleased;
    std::function<void()> share, star, save, background, author, font, copy, random, prev, next;
};

class ActionIcons {
public:
    ActionIcons(services::Context& ctx, engine::Group& base, engine::Group& arrowLayer, const ActionLayout& layout,
                const CardGeometry& card, ActionHandlers handlers);

    // The filled star at full opacity for a favourite, else the outlined one at 0.8.
    void showStar(bool favourite);
    bool starFilled() const { return m_starFilled; }
    // The author switch's state for a screen reader: on while the author line shows.
    void showAuthor(bool shown);
    // While the set holds no quote the controls that need one are drawn dimmed.
    void setInert(bool inert);
    bool inert() const { return m_inert; }
    const std::map<std::string, std::shared_ptr<IconButton>>& buttons() const { return m_buttons; }

private:
    void addIcon(engine::Group& parent, const std::string& name, const std::string& image, IconPlace at,
                 bool needsQuotes, std::function<void()> action, bool closesShare = true,
                 ActionTiming timing = ActionTiming::AfterDelay);
    void addArrow(engine::Group& parent, const std::string& name, const std::string& image, double x, double y,
                  std::function<void()> action);

    services::Context& m_ctx;
    ActionHandlers m_handlers;
    std::map<std::string, std::shared_ptr<IconButton>> m_buttons;
    std::shared_ptr<engine::Image> m_starOutlined, m_starFilledImage;
    bool m_starFilled = false;
    bool m_inert = false;
    std::vector<std::string> m_needQuotes;
};

}  // namespace screens::showquote
