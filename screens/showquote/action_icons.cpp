/*
 * Builds the viewer's icon buttons and keeps their look in step with the quote shown. The
 * constructor copies the handlers into buttons, files these by name and notes which ones need a
 * quote; those names later drive the dimming. The star is a special case: its button has no image
 * of its own, and two separate images, outlined and filled, lie at its place and are switched by
 * opacity.
 */
#include "screens/showquote/action_icons.h"

namespace screens::showquote {
namespace {
const std::string iconDir = "assets/icon-font/";
constexpr engine::Color zoneColour{1, 1, 1, 0.1};

// What a screen reader calls each action.
std::string labelOf(const std::string& name) {
    static const std::map<std::string, std::string> labels = {
        {"share", "Condividi"},         {"star", "Aggiungi ai preferiti"}, {"save", "Salva nella galleria"},
        {"background", "Sfondo"},       {"author", "Autore"},              {"font", "Carattere"},
        {"copy", "Copia la frase"},     {"random", "Frase a caso"},        {"prev", "Frase precedente"},
        {"next", "Frase successiva"}};
    // A name without an entry serves as its own label, so a new action still gets one.
    const auto it = labels.find(name);
    return it == labels.end() ? name : it->second;
}
}  // namespace

ActionIcons::ActionIcons(services::Context& ctx, engine::Group& base, engine::Group& arrowLayer,
                         const ActionLayout& layout, const CardGeometry& card, ActionHandlers handlers)
    : m_ctx(ctx), m_handlers(std::move(handlers)) {
    // Taken from the member, because the parameter has already been moved from.
    const ActionHandlers& h = m_handlers;
    // The share icon toggles the choice itself, so it does not close it first.
    addIcon(base, "share", iconDir + "share-big.png", layout.share, true, h.share, false);
    addIcon(base, "star", "", layout.star, true, h.star);
    m_starOutlined = base.add<engine::Image>(iconDir + "star_outlined-big.png", iconSize, iconSize);
    m_starOutlined->setName("star outlined");
    m_starFilledImage = base.add<engine::Image>(iconDir + "star-big.png", iconSize, iconSize);
    m_starFilledImage->setName("star filled");
    for (auto* star : {m_starOutlined.get(), m_starFilledImage.get()}) star->setPosition(layout.star.x, layout.star.y);
    // Needs the star's button and both images, so it comes after them.
    showStar(false);

    const struct {
        const char* name;
        const char* image;
        bool needsQuotes;
        std::function<void()> action;
    } lower[] = {
        {"save", "save-big.png", false, h.save},       {"background", "img-select-big.png", false, h.background},
        {"author", "short_text-big.png", true, h.author}, {"font", "font-big.png", false, h.font},
        {"copy", "content_copy-big.png", true, h.copy},   {"random", "shuffle-big.png", true, h.random},
    };
    for (std::size_t i = 0; i < std::size(lower); ++i) {
        const auto& l = lower[i];
        // Save captures the card at once, while the release still shows; its zone recovers later.
        const auto timing = std::string(l.name) == "save" ? ActionTiming::AtOnce : ActionTiming::AfterDelay;
        addIcon(base, l.name, iconDir + l.image, layout.lower[i], l.needsQuotes, l.action, true, timing);
    }

    const double bottom = card.bottom();
    // Each arrow's centre lies half its size in from the card's edges. With card.x 320, side 600
    // and bottom 900 the two are at (95, 825) and (545, 825).
    addArrow(arrowLayer, "prev", "assets/prevImg.png", card.x - card.side / 2 + arrowSize / 2, bottom - arrowSize / 2, h.prev);
    addArrow(arrowLayer, "next", "assets/nextImg.png", card.x + card.side / 2 - arrowSize / 2, bottom - arrowSize / 2, h.next);
}

void ActionIcons::addIcon(engine::Group& parent, const std::string& name, const std::string& image, IconPlace at,
                          bool needsQuotes, std::function<void()> action, bool closesShare, ActionTiming timing) {
    IconButtonOptions o;
    o.at = {at.x, at.y};
    o.image = image;
    o.iconName = name + " icon";
    o.iconWidth = o.iconHeight = iconSize;
    o.iconOpacity = iconOpacity;
    o.zoneName = name;
    o.zoneWidth = o.zoneHeight = iconSize;
    o.zoneRadius = zoneRadius;
    o.zoneFill = zoneColour;
    o.label = labelOf(name);
    // The author icon shows or hides the author line: a switch, on while the line shows.
    if (name == "author") o.role = engine::AccessRole::Switch;
    o.releaseDistance = iconSize;
    // The closure holds the context, not this object, so the context must outlive the buttons. The
    // colour is read at each call and not fixed when the button is built.
    services::Context* ctx = &m_ctx;
    o.flash = [ctx]() -> std::optional<engine::Color> { return ctx->c.greenLight(); };
    o.actionDelayMs = pressDelayMs;
    o.timing = timing;
    if (closesShare) o.onRelease = m_handlers.closeShare;
    // The closure copies the close handler before onRelease is overwritten, and runs it first.
    // Without that copy the star's release would no longer close the share choice.
    if (name == "star" && m_handlers.starReleased)
        o.onRelease = [close = o.onRelease, mark = m_handlers.starReleased] {
            if (close) close();
            mark();
        };
    // The gate asks for quotes at run time, while the name list serves only the drawing in
    // setInert. Set both together, or a control could look dimmed and still act.
    if (needsQuotes) {
        o.gate = m_handlers.hasQuotes;
        m_needQuotes.push_back(name);
    }
    o.action = std::move(action);
    m_buttons[name] = IconButton::create(m_ctx.runtime, parent, std::move(o));
}

void ActionIcons::addArrow(engine::Group& parent, const std::string& name, const std::string& image, double x, double y,
                           std::function<void()> action) {
    // Added before the button, so that the disc lies under the arrow.
    auto disc = parent.add<engine::Circle>(arrowDiscRadius);
    disc->setFillColor(arrowDisc);
    disc->setPosition(x, y);
    IconButtonOptions o;
    o.at = {x, y};
    o.image = image;
    o.iconName = name;
    o.iconWidth = o.iconHeight = arrowSize;
    o.iconOpacity = arrowOpacity;
    o.label = labelOf(name);
    o.releaseDistance = arrowSize;
    o.releasedIconOpacity = arrowPressedOpacity;
    o.onRelease = m_handlers.closeShare;
    o.actionDelayMs = pressDelayMs;
    o.timing = ActionTiming::AtOnce;
    o.gate = m_handlers.hasQuotes;
    m_needQuotes.push_back(name);
    o.action = std::move(action);
    m_buttons[name] = IconButton::create(m_ctx.runtime, parent, std::move(o));
}

// Undimmed, a favourite gives the outlined star 0 and the filled one 1; otherwise they get 0.8 and
// 0. The factor is applied here because both images are siblings of the star's button, not its
// icon, so dimming the button leaves them as they were.
void ActionIcons::showStar(bool favourite) {
    m_starFilled = favourite;
    if (auto star = m_buttons.at("star")->pressed()) star->access().toggle = favourite ? engine::AccessToggle::On : engine::AccessToggle::Off;
    const double factor = m_inert ? dimmedOpacity : 1;
    m_starOutlined->setAlpha(favourite ? 0 : iconOpacity * factor);
    m_starFilledImage->setAlpha(favourite ? factor : 0);
}

void ActionIcons::setInert(bool inert) {
    if (inert == m_inert) return;
    // Set before showStar runs, since that reads the flag to work out the star's opacity.
    m_inert = inert;
    for (const auto& name : m_needQuotes) m_buttons.at(name)->setDimmed(inert);
    showStar(m_starFilled);
}

void ActionIcons::showAuthor(bool shown) {
    if (auto author = m_buttons.at("author")->pressed())
        author->access().toggle = shown ? engine::AccessToggle::On : engine::AccessToggle::Off;
}

}  // namespace screens::showquote
