#pragma once
// `mostrarJuegos`: the games panel, a nearly opaque white sheet over the current screen with the
// heading "I nostri giochi nel Play Store.", a close cross, and the maker's games in two columns
// of a scrolling list. Pressing a game opens it in the store; the cross or the back key (through
// `clearPopup` of `myModules`) fades the panel out in 50 ms and removes it.

#include "engine/group.h"
#include "engine/widgets/scroll_view.h"
#include "screens/common/popup.h"
#include "screens/common/pressable_list.h"
#include "services/app_wide.h"
#include "services/ui/games.h"

#include <memory>
#include <string>

namespace services {
struct Context;
}

namespace screens {

inline constexpr double gamesPanelFadeMs = 50;

// The store the panel's rules go by: the build's, but Apple on iOS and Google elsewhere in the
// simulator.
services::Store gamesStoreFor(const services::Context& ctx);
// The web link of a game: its Google Play page on Android for any store but Amazon; none
// elsewhere.
std::string gameLink(const services::Context& ctx, const services::ui::GameEntry& game);
// What pressing a game does: the store popup on Google and Apple builds, the link on the
// others, each with its "Oops!" alert when the platform cannot.
void openGame(services::Context& ctx, const services::ui::GameEntry& game);

class GamesPanel : public std::enable_shared_from_this<GamesPanel> {
public:
    explicit GamesPanel(services::Context& ctx) : m_ctx(ctx) {}
    GamesPanel(const GamesPanel&) = delete;
    GamesPanel& operator=(const GamesPanel&) = delete;

    // The close function: clears `clearPopup`, fades out, removes the panel. Once only.
    void close();
    bool isOpen() const { return m_popup && m_popup->isOpen(); }
    std::shared_ptr<engine::Group> group() const { return m_group.lock(); }
    std::shared_ptr<engine::widgets::ScrollView> list() const { return m_list ? m_list->view() : nullptr; }

private:
    friend std::shared_ptr<GamesPanel> mostrarJuegos(services::Context&, double, double, double, double);
    void build(double centreX, double centreY, double width, double height);
    void buildHeading(engine::Group& group, double cx, double top, double width);
    void buildList(engine::Group& group, double left, double top, double width, double bottom);

    services::Context& m_ctx;
    // The panel belongs to its display objects (their listeners hold it), never the reverse.
    std::weak_ptr<engine::Group> m_group;
    std::shared_ptr<PressableList> m_list;
    std::shared_ptr<Popup> m_popup;
};

// Opens the panel centred at (centreX, centreY), width x height, on top of the current scene,
// and registers its close function as `clearPopup` of `myModules`.
std::shared_ptr<GamesPanel> mostrarJuegos(services::Context& ctx, double centreX, double centreY, double width,
                                          double height);

}  // namespace screens
