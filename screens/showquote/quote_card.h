#pragma once
// The quote card: the layer holding the background square and, above it, the quote's shadow,
// the quote and the author. It fits the texts to the card (`AcomodaQuote`), colours them for the
// background (`setQuoteColor`), steps the font, toggles the author line, and turns vertical moves
// on the card into text sizes.
//
// Named objects: "card layer", "card" (the background square, which takes the gesture), "cardPhoto"
// (the photo over it, when the background is one), "quoteShadow", "quoteText", "authorText".

#include "screens/showquote/quote_colors.h"
#include "screens/showquote/quote_fonts.h"
#include "screens/showquote/viewer_layout.h"
#include "services/backgrounds.h"
#include "services/context.h"

#include "engine/group.h"
#include "engine/image.h"
#include "engine/shapes.h"
#include "engine/text.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace screens::showquote {

inline constexpr const char* initialQuoteText = "Ecco la frase.";
inline constexpr const char* initialAuthorText = "Ecco l'autore.";
inline constexpr double initialAuthorAlpha = 0.5;
inline constexpr double quoteWrapShare = 0.85;
inline constexpr double shadowDrop = 2.5;
inline constexpr double authorSizeFloor = 3;  // a downward move stops changing the size here
inline constexpr int initialBackground = 140;
inline constexpr int adjustMoves = 4;  // the gesture's moves in one step of a screen reader or the keyboard

// The author's font for a quote font.
const char* authorFontFor(const std::string& quoteFont);

class QuoteCard {
public:
    QuoteCard(services::Context& ctx, engine::Group& parent, CardGeometry geometry);

    // `AcomodaQuote`.
    void acomodaQuote();
    // `setQuoteColor`.
    void setQuoteColor();
    // Replaces the background square (the texts are recoloured, not refitted). A radial gradient
    // takes `rows` when given (the picker item's).
    void applyBackground(int n, std::optional<services::GradientRows> rows = std::nullopt);
    void nextFont();
    // Shows or hides the author line; returns whether it now shows.
    bool toggleAuthor();
    // A new quote: texts (already trimmed), and the base sizes unless `keepSize`. The author
    // line shows again.
    void present(const std::string& quote, const std::string& author, bool keepSize);
    // Only the quote's size back to the base (the favourites hint text).
    void resetQuoteSize();

    // A touch began on the card (the share choice closes then).
    std::function<void()> onTouchBegan;

    const std::shared_ptr<engine::Group>& layer() const { return m_layer; }
    const std::shared_ptr<engine::Rect>& square() const { return m_square; }
    const std::shared_ptr<engine::Image>& photo() const { return m_photo; }
    engine::Text& quote() { return *m_quote; }
    engine::Text& author() { return *m_author; }
    engine::Text& shadow() { return *m_shadow; }
    const engine::Text& quote() const { return *m_quote; }
    const engine::Text& author() const { return *m_author; }
    const engine::Text& shadow() const { return *m_shadow; }
    const CardGeometry& geometry() const { return m_geometry; }
    int nameIndImg() const { return m_nameIndImg; }
    std::optional<services::GradientRows> gradientRows() const { return m_rows; }
    int fontIndex() const { return m_fontIndex; }
    const std::string& font() const { return m_quote->font(); }
    bool addAuthorActive() const { return m_addAuthorActive; }
    double myAlpha() const { return m_myAlpha; }
    const QuoteColors& colors() const { return m_colors; }
    double baseSize() const;
    // A size step of the gesture (+1 or −1), as one move applies it; false when not applied.
    bool sizeStep(int step);

private:
    bool onTouch(engine::TouchEvent& event);
    void prepareFonts();
    void say(const std::string& line) const { m_ctx.log("showquote: " + line); }

    services::Context& m_ctx;
    CardGeometry m_geometry;
    std::shared_ptr<engine::Group> m_layer;
    std::shared_ptr<engine::Rect> m_square;
    // Photos are drawn as a picture over the square: scaled once to the card, then only blitted.
    std::shared_ptr<engine::Image> m_photo;
    std::shared_ptr<engine::Text> m_shadow, m_quote, m_author;
    int m_nameIndImg = initialBackground;
    std::optional<services::GradientRows> m_rows;
    int m_fontIndex = 0;
    bool m_addAuthorActive = true;
    double m_myAlpha = initialAuthorAlpha;
    QuoteColors m_colors;
    int m_touchId = -1;
    double m_lastY = 0;
};

}  // namespace screens::showquote
