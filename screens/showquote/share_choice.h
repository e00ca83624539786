#pragma once
// The share choice: a small white box that drops down under the share icon with two rows,
// "CONDIVIDI COME TESTO" and "CONDIVIDI COME IMMAGINE". Closed it is shrunk to nothing. It is no
// panel of the back key: going back closes it on the way out.
//
// Names for scripts: "shareChoice" (the box), "shareText", "shareImage" (the rows).

#include "screens/common/icon_button.h"
#include "services/context.h"

#include "engine/group.h"

#include <functional>
#include <memory>
#include <optional>

namespace screens::showquote {

inline constexpr const char* shareTextLabel = "CONDIVIDI COME TESTO";
inline constexpr const char* shareImageLabel = "CONDIVIDI COME IMMAGINE";
inline constexpr double shareClosedScale = 0.001;
inline constexpr double shareCreatedScale = 0.01;
inline constexpr double shareToggleMs = 150;

class ShareChoice {
public:
    // `topRight`: where the box's top-right corner goes (under the share icon).
    ShareChoice(services::Context& ctx, engine::Group& layer, engine::Point topRight, std::function<void()> asText,
                std::function<void()> asPicture);

    // `myTransition`: without an argument it toggles; with 0 it closes the choice if it is open.
    void myTransition(std::optional<int> argument = std::nullopt);
    bool isOpen() const { return m_open; }
    const std::shared_ptr<engine::Group>& group() const { return m_group; }

private:
    void animateTo(double scale);

    services::Context& m_ctx;
    std::shared_ptr<engine::Group> m_group;
    bool m_open = false;
};

}  // namespace screens::showquote
