/*
 * Cuts a plain copy and sets copy plus dots each time, so dots never pile up.
 */
#include "services/wrap_single_line.h"

#include "services/text_helpers.h"

namespace services {

void wrapSingleLine(engine::Text& text, double maxWidth) {
    std::string working = text.text();
    while (text.width() > maxWidth && !working.empty()) {
        dropLastCharacter(working);
        text.setText(working + "...");
    }
}

}  // namespace services
