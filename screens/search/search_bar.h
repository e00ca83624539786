#pragma once
// The search screen's app bar, made anew each time the screen is about to appear: the back arrow,
// an empty title and the "done" button, with the text field between them (white `regText`, no
// background, placeholder "Ricerca"), its underline in the theme's `rayita` colour and the search
// icon at the field's right end. The bar's touch areas are named "back" and "done", the field
// "field", for scripts.

#include "engine/image.h"
#include "engine/shapes.h"
#include "engine/widgets/text_field.h"
#include "screens/common/appbar.h"
#include "services/context.h"

#include <functional>
#include <memory>
#include <string>

namespace screens::search {

inline constexpr const char* fieldPlaceholder = "Ricerca";
inline constexpr double fieldLeftInset = 80;  // past the back arrow's touch area
inline constexpr double fieldHeight = 50;
inline constexpr double fieldFontSize = 26;
inline constexpr double searchIconSize = 34;

struct SearchBar {
    std::shared_ptr<appbar::NavigationBar> bar;
    std::shared_ptr<engine::widgets::TextField> field;  // made hidden, with `text`
    std::shared_ptr<engine::Rect> underline;
    std::shared_ptr<engine::Image> searchIcon;

    // Removes the bar with everything the screen put into it.
    void remove();
};

SearchBar buildSearchBar(services::Context& ctx, engine::Group& parent, appbar::MenuLayer& menu,
                         std::function<void()> onBack, std::function<void()> onDone, const std::string& text);

}  // namespace screens::search
