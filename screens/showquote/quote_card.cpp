/*
 * Lays out and restyles the quote, its shadow and its author over a square background. Changes of
 * font, size or author visibility go through `acomodaQuote`, which recolours, fits and places the
 * three texts together. `applyBackground` only recolours, while `present` only swaps texts and
 * sizes and leaves the layout to a later `acomodaQuote`. The shadow is a second text object, so
 * the quote's text, font and size have to be copied to it.
 */
#include "screens/showquote/quote_card.h"

#include "services/layout/quote_fit.h"
#include "services/layout/quote_font_preparation.h"

#include "engine/stage.h"

#include <fmt/format.h>


namespace screens::showquote {

// Two quote fonts hand the author line to Roboto-Italic, the other table fonts serve for both, and
// an unknown name falls back to the first entry. The pointer returned never refers to the
// argument's own characters.
const char* authorFontFor(const std::string& quoteFont) {
    if (quoteFont == "MontserratLight.ttf" || quoteFont == "Sansita-Italic.ttf") return "Roboto-Italic.ttf";
    for (const char* f : fontsTable)
        if (quoteFont == f) return f;
    return fontsTable[0];
}

QuoteCard::QuoteCard(services::Context& ctx, engine::Group& parent, CardGeometry geometry)
    : m_ctx(ctx), m_geometry(geometry) {
    auto& fonts = ctx.runtime.fontLibrary();
    m_layer = parent.add<engine::Group>();
    m_layer->setName("card layer");

    m_square = m_layer->add<engine::Rect>(geometry.side, geometry.side);
    m_square->setName("card");
    m_square->setPosition(geometry.x, geometry.y);
    // This listener and the accessibility callbacks capture `this`, so the card must stay at its
    // address for as long as the square can call them.
    m_square->setTouchListener([this](engine::TouchEvent& e) { return onTouch(e); });
    // The drag that sizes the text, step by step, as a screen reader's swipe or an arrow key.
    m_square->access().role = engine::AccessRole::Adjustable;
    m_square->access().label = "Dimensione del testo";
    m_square->access().valueOf = [this] { return fmt::format("{}", m_quote->size()); };
    m_square->access().adjust = [this](int step) {
        // A few moves' worth, so that one swipe shows; it stops where the text no longer grows.
        for (int i = 0; i < adjustMoves; ++i) {
            const double before = m_quote->size();
            if (!sizeStep(step) || (step > 0 && m_quote->size() <= before)) break;
        }
    };

    // On a card 300 units wide the quote wraps at 255.
    const double wrap = quoteWrapShare * geometry.side;
    const double size = baseSize();
    const std::string font = fontsTable[0];
    const auto quoteOptions = engine::TextOptions(initialQuoteText, font, size).wrap(wrap).aligned(engine::TextAlign::Center);
    m_shadow = m_layer->add<engine::Text>(fonts, quoteOptions);
    m_shadow->setName("quoteShadow");
    m_shadow->access().hidden = true;  // the quote again, a little lower
    m_quote = m_layer->add<engine::Text>(fonts, quoteOptions);
    m_quote->setName("quoteText");
    m_author = m_layer->add<engine::Text>(
        fonts, engine::TextOptions(initialAuthorText, authorFontFor(font), size / 2).wrap(m_quote->width()).aligned(engine::TextAlign::Center));
    m_author->setName("authorText");

    applyBackground(initialBackground);
    acomodaQuote();
    prepareFonts();
    // The sample texts show before the first quote is read, the author softer.
    m_myAlpha = initialAuthorAlpha;
    // This has to come last: `applyBackground` and `acomodaQuote` both run `setQuoteColor`, which
    // would overwrite the softer alpha.
    m_author->setAlpha(m_myAlpha);
}

// The constructor calls this before the quote text exists, hence the fallback to the first font.
double QuoteCard::baseSize() const { return m_ctx.myModules.getQuoteSize(m_quote ? m_quote->font() : fontsTable[0]); }

void QuoteCard::setQuoteColor() {
    say(fmt::format("setQuoteColor {}", m_nameIndImg));
    m_colors = quoteColorsFor(m_nameIndImg);
    m_quote->setColor(m_colors.text);
    m_author->setColor(m_colors.text);
    m_quote->setAlpha(m_colors.quoteAlpha);
    m_myAlpha = m_colors.authorAlpha;
    // `m_myAlpha` keeps the background's value even while the line is hidden, and only the drawn
    // alpha drops to 0.
    m_author->setAlpha(m_addAuthorActive ? m_myAlpha : 0);
    m_shadow->setColor(m_colors.shadow);
    m_shadow->setAlpha(m_colors.shadowAlpha);
    if (m_colors.shadowAlpha == 0) say("no shadow");
}

void QuoteCard::acomodaQuote() {
    say("AcomodaQuote");
    setQuoteColor();
    // The shadow lies just under the quote (and the author above both).
    if (m_layer->indexOf(*m_shadow) > m_layer->indexOf(*m_quote)) {
        // Raising the quote and then the author leaves the order shadow, quote, author; the
        // reverse would put the quote over the author.
        m_quote->toFront();
        m_author->toFront();
    }

    const bool withAuthor = !m_author->text().empty() && m_addAuthorActive;
    const services::QuoteFit fit = services::fitQuoteToCard(*m_quote, *m_author, withAuthor, m_geometry.side);
    if (fit.shrinkSteps > 0)
        say(fmt::format("fit: {} steps to size {} height {:.1f}", fit.shrinkSteps, fit.quoteSize, fit.blockHeight));
    // The fit may have shrunk the quote, so its size is copied only now; an earlier copy could
    // leave the shadow larger than the text.
    m_shadow->setSize(m_quote->size());

    const double cx = m_geometry.x, cy = m_geometry.y;
    if (!withAuthor) {
        m_quote->setPosition(cx, cy);
    } else {
        const double h = fit.blockHeight;
        // The block is centred on the card, the quote at its top and the author at its bottom.
        // With cy 300, a block of 200, a quote of 150 and an author of 30, the centres are 275 and
        // 385, which leaves a gap of 20.
        m_quote->setPosition(cx, cy - h / 2 + m_quote->height() / 2);
        m_author->setPosition(cx, cy + h / 2 - m_author->height() / 2);
    }
    // The unseen author line is parked right under the quote.
    if (!withAuthor) m_author->setPosition(cx, cy + m_quote->height() / 2 + m_author->height() / 2);
    m_shadow->setPosition(m_quote->x(), m_quote->y() + shadowDrop);
}

void QuoteCard::applyBackground(int n, std::optional<services::GradientRows> rows) {
    // A number without a fill changes nothing: the old background, colours and `m_nameIndImg` all
    // stay.
    const auto fill = services::backgroundFill(n, rows);
    if (!fill) return;
    if (m_photo) m_photo->removeSelf();
    m_photo.reset();
    if (const auto* image = fill->asImage()) {
        m_square->setFill(engine::Fill::solid({0, 0, 0, 1}));
        m_photo = std::make_shared<engine::Image>(image->path, m_geometry.side, m_geometry.side);
        m_photo->setName("cardPhoto");
        m_photo->setPosition(m_geometry.x, m_geometry.y);
        // Index 1 is just above the square and below the texts.
        m_layer->insert(1, m_photo);
    } else {
        m_square->setFill(*fill);
    }
    m_nameIndImg = n;
    // `value_or` evaluates its argument even when `rows` is given, so `radialRows` must hold a
    // value for every radial number.
    m_rows = services::isRadial(n) ? std::optional(rows.value_or(*services::radialRows(n))) : std::nullopt;
    setQuoteColor();
}

void QuoteCard::nextFont() {
    m_fontIndex = (m_fontIndex + 1) % static_cast<int>(fontsTable.size());
    const std::string font = fontsTable[static_cast<std::size_t>(m_fontIndex)];
    const double size = m_ctx.myModules.getQuoteSize(font);
    for (auto* t : {m_quote.get(), m_shadow.get()}) {
        t->setFont(font);
        t->setSize(size);
        t->setWrapWidth(quoteWrapShare * m_geometry.side);
    }
    m_author->setFont(authorFontFor(font));
    // The author wraps to the quote's width, so this must follow the quote's new font, size and
    // wrap.
    m_author->setWrapWidth(m_quote->width());
    m_author->setSize(size / 2);
    acomodaQuote();
    prepareFonts();
}

// The font shown, for the quotes to come, and the one the font button leads to next are measured
// ahead, off the frames, at the sizes the fit goes through.
void QuoteCard::prepareFonts() {
    auto& fonts = m_ctx.runtime.fonts();
    for (const int i : {m_fontIndex, (m_fontIndex + 1) % static_cast<int>(fontsTable.size())}) {
        const char* font = fontsTable[static_cast<std::size_t>(i)];
        services::prepareQuoteFont(fonts, font, authorFontFor(font), m_ctx.myModules.getQuoteSize(font));
    }
}

bool QuoteCard::toggleAuthor() {
    m_addAuthorActive = !m_addAuthorActive;
    // The author line takes height from the quote, so switching it calls for a new fit and not
    // just a new alpha.
    acomodaQuote();
    return m_addAuthorActive;
}

void QuoteCard::present(const std::string& quote, const std::string& author, bool keepSize) {
    m_quote->setText(quote);
    m_shadow->setText(quote);
    m_author->setText(author);
    if (!keepSize) {
        m_quote->setSize(baseSize());
        m_author->setSize(baseSize() / 2);
    }
    m_addAuthorActive = true;
}

void QuoteCard::resetQuoteSize() { m_quote->setSize(baseSize()); }

bool QuoteCard::sizeStep(int step) {
    // Both texts move by the same amount, so the author reaches the floor first. From 40 and 20,
    // seventeen steps down give 23 and 3, and the next is refused. Upward there is no limit here;
    // the fit in `acomodaQuote` holds the size down.
    if (step < 0 && m_author->size() <= authorSizeFloor) return false;
    m_quote->setSize(m_quote->size() + step);
    m_author->setSize(m_author->size() + step);
    acomodaQuote();
    return true;
}

bool QuoteCard::onTouch(engine::TouchEvent& e) {
    switch (e.phase) {
        case engine::TouchPhase::Began:
            // Focus keeps the moves coming to the square when the finger slides off it.
            if (e.stage) e.stage->setFocus(m_square.get(), e.id);
            m_touchId = e.id;
            m_lastY = e.y;
            if (onTouchBegan) onTouchBegan();
            return true;
        case engine::TouchPhase::Moved:
            if (e.id != m_touchId) return true;
            // Each move counts as one step whatever its length; only its direction matters.
            // `m_lastY` stands still while steps are refused: if the floor was met at 400 and the
            // finger went on to 450, coming back to 430 still reads as downward, and growth starts
            // again at 400.
            if (sizeStep(e.y > m_lastY ? -1 : 1)) m_lastY = e.y;
            return true;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            if (e.stage && e.id == m_touchId) e.stage->setFocus(nullptr, e.id);
            m_touchId = -1;
            return true;
    }
    return true;
}

}  // namespace screens::showquote
