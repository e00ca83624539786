/*
 * Draws whichever system sheet SystemSheets has up: share, rating, review, store page or browser.
 * update() watches its revision number, and on a change rebuild() empties the layer and runs the
 * build function for the sheet's kind. Those functions stack their parts downwards from y = 0 in a
 * group of their own and move that group into place at the end. The state stays in SystemSheets:
 * buttons hand it their label, stars their number, the back key and the dim layer a dismissal, and
 * a later update() draws what came of it.
 */
#include "simulator/system_ui/sheet_panel.h"

#include "engine/image.h"
#include "engine/image_io.h"
#include "engine/press_control.h"
#include "engine/shapes.h"
#include "engine/text.h"
#include "services/ui/games.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace simulator {

namespace {

using namespace engine;
using platform::desktop::SheetKind;
using platform::desktop::SheetView;

constexpr const char* medium = "Roboto-Medium.ttf";
constexpr const char* regular = "Roboto-Regular.ttf";
constexpr const char* symbols = "DejaVuSans.ttf";
// Content units. pad is the margin at the sides; buttonHeight is the row a button takes up in the
// layout, of which labelledButton() fills 8 less.
constexpr double pad = 28;
constexpr double buttonHeight = 64;
const Color ink{0.12, 0.12, 0.12, 1};
const Color grey{0.45, 0.45, 0.45, 1};
const Color accent{0.0, 0.47, 0.84, 1};
const Color sheetColor{0.97, 0.97, 0.97, 1};
const Color starColor{1.0, 0.72, 0.0, 1};

// Pixel size and file size are read separately, so either can fail alone: an unreadable picture
// gives the Italian notice in place of its pixels, and a failed file_size() just leaves the bytes
// out.
std::string sizeText(const std::filesystem::path& file) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file, ec);
    const auto pixels = imageFileSize(file);
    std::string out = pixels ? fmt::format("{} × {} px", pixels->width, pixels->height) : "immagine non leggibile";
    // From 1048576 bytes up it is megabytes with one decimal, below that kilobytes rounded up:
    // 1500 bytes give (1500 + 1023) / 1024 = 2 KB, and a single byte still shows as 1 KB.
    if (!ec) out += bytes >= 1024 * 1024 ? fmt::format(" · {:.1f} MB", bytes / (1024.0 * 1024.0))
                                        : fmt::format(" · {} KB", (bytes + 1023) / 1024);
    return out;
}

// A product's display name and icon, for the store page: the maker's games are known by their ids.
struct Listing {
    std::string title;
    std::string icon;  // resource path, empty for none
};
// Looks the product up among the known games by either store's id. One that isn't there goes by
// its own id, the Android one first, or by "App" when it has none, and gets no icon.
Listing listingFor(const platform::StoreProduct& product) {
    for (const auto& game : services::ui::games) {
        // An empty id is never compared, as it would match a game that has none for that store
        // either.
        if ((!product.androidPackageName.empty() && product.androidPackageName == game.androidPackageName) ||
            (!product.iOSAppId.empty() && product.iOSAppId == game.appleId))
            return {std::string(game.title), "assets/" + std::string(game.icon) + ".png"};
    }
    const std::string id = !product.androidPackageName.empty() ? product.androidPackageName : product.iOSAppId;
    return {id.empty() ? std::string("App") : id, {}};
}

// Adds texts, buttons and stars to one sheet under a common name prefix. A Builder lives only as
// long as the build function that made it, while the callbacks it installs stay with the objects;
// they must therefore capture copies or a pointer to the sheets, never the Builder itself.
class Builder {
public:
    // redraw is needed only where stars() is used; without it a pressed star waits for the next
    // update().
    Builder(Runtime& rt, Group& group, platform::desktop::SystemSheets& sheets, std::string prefix,
            std::function<void()> redraw = {})
        : m_rt(rt), m_group(group), m_sheets(sheets), m_prefix(std::move(prefix)), m_redraw(std::move(redraw)) {}

    std::shared_ptr<Text> text(Group& into, const std::string& s, const char* font, double size, Color color,
                               double wrap = 0, TextAlign align = TextAlign::Left) {
        auto t = into.add<Text>(m_rt.fontLibrary(), TextOptions(s, font, size).wrap(wrap).aligned(align).colored(color));
        // Text often lies on top of a button, so it must let touches through to the area beneath.
        t->setHitTestable(false);
        return t;
    }

    // A pressable area named "<kind> <label>" that presses `label` on the sheet.
    std::shared_ptr<RoundedRect> button(Group& into, const std::string& label, double w, double h, double x, double y,
                                        Color fill, std::function<void()> action = {}) {
        // Corners of 14, or half the height for areas lower than 28, which makes their ends fully
        // round.
        auto hit = into.add<RoundedRect>(w, h, std::min(h / 2, 14.0));
        hit->setFillColor(fill);
        hit->setPosition(x, y);
        // The name is put together from prefix and label, as in "rating Invia", so changing a
        // label changes the object's name too.
        hit->setName(m_prefix + " " + label);
        hit->access().role = AccessRole::Button;
        // Star buttons are read out in Italian with the number first: "star 1" becomes "1 stella"
        // and "star 4" becomes "4 stelle". Any other label is read as it is.
        hit->access().label = label.rfind("star ", 0) == 0 ? label.substr(5) + (label == "star 1" ? " stella" : " stelle") : label;
        PressOptions press;
        // Dims the pressed area alone: a caption drawn over it is a sibling, not a child, and
        // keeps its full strength.
        press.onPress = [](DisplayObject& o) { o.setAlpha(0.7); };
        press.onAbandon = [](DisplayObject& o) { o.setAlpha(1); };
        // A plain pointer to the sheets, since capturing this would leave the callback with a
        // Builder that is gone by the time of the press.
        auto* sheets = &m_sheets;
        press.onRelease = [sheets, label, action](PressControl& c) {
            // The alpha is restored before the action runs, because a star's action can rebuild
            // the panel and take this very button off the layer.
            if (auto o = c.object()) o->setAlpha(1);
            // An action replaces the call to choose(). Only the stars pass one; for the other
            // buttons the label is what SystemSheets receives, so its text is part of the
            // behaviour and not just a caption.
            if (action) action();
            else sheets->choose(label);
        };
        PressControl::attach(*hit, std::move(press));
        return hit;
    }

    void labelledButton(Group& into, const std::string& label, double w, double x, double y, Color fill, Color color) {
        // 8 less than the row height, which keeps a gap of 8 between buttons stacked row on row.
        button(into, label, w, buttonHeight - 8, x, y, fill);
        auto t = text(into, label, medium, 24, color);
        t->setPosition(x, y);
    }

    // Five stars in a row centred on (x, y), named "<kind> star N".
    void stars(Group& into, int given, double x, double y, double size) {
        // Also the width of each star's press area, so neighbouring areas meet without a dead gap.
        const double step = size + 14;
        for (int i = 1; i <= platform::desktop::maxStars; ++i) {
            // Star 3 is the middle of five. At size 56 the step is 70, and the centres lie at
            // -140, -70, 0, 70 and 140 from x.
            const double cx = x + (i - 3) * step;
            auto* sheets = &m_sheets;
            // Redrawn at once, so that "Invia" pressed right after a star finds its own button.
            button(into, "star " + std::to_string(i), step, size + 14, cx, y, {1, 1, 1, 0.001},
                   [sheets, i, redraw = m_redraw] {
                       // The number has to be set first, as the redraw reads the stars back from
                       // the sheets.
                       sheets->setStars(i);
                       if (redraw) redraw();
                   });
            // Stars up to the given number are filled; with 0 given all of them are outlined.
            auto star = into.add<Image>(i <= given ? "assets/icon-font/star-big.png" : "assets/icon-font/star_outlined-big.png",
                                        size, size);
            star->setTint(i <= given ? starColor : grey);
            star->setPosition(cx, y);
            star->setHitTestable(false);
            // The button beneath already carries the spoken label, so the picture would be a
            // second, nameless entry.
            star->access().hidden = true;
        }
    }

    Runtime& rt() { return m_rt; }
    Group& group() { return m_group; }

private:
    Runtime& m_rt;
    Group& m_group;
    platform::desktop::SystemSheets& m_sheets;
    std::string m_prefix;
    std::function<void()> m_redraw;
};

// The app's own icon as the store shows it: its red gradient with the initial of its title.
void appIcon(Runtime& rt, Group& into, double x, double y, double size) {
    // Corner radius and letter scale with the size, so the 96 icon of the rating page and the 80
    // one of the review card look alike.
    auto tile = into.add<RoundedRect>(size, size, size * 0.22);
    tile->setFill(Fill::linear({0.8, 0, 0.2, 1}, {0.149, 0.0078, 0.0313, 1}));
    tile->setPosition(x, y);
    tile->setHitTestable(false);
    auto letter = into.add<Text>(rt.fontLibrary(), TextOptions("V", "AlexBrush-Regular.ttf", size * 0.7).colored({1, 1, 1, 1}));
    letter->setPosition(x, y);
    letter->setHitTestable(false);
}

// The dim layer over the app; a touch on it closes the sheet when `closes`.
void addDim(Group& group, const ContentArea& area, platform::desktop::SystemSheets& sheets, bool closes) {
    // Must be added before the sheet's own group so that it lies behind it. Without closes it
    // still answers touches and taps as handled; the sheet then stays until a button or the back
    // key ends it.
    auto dim = group.add<Rect>(area.actualWidth, area.actualHeight);
    dim->setFillColor({0, 0, 0, 0.4});
    dim->setPosition(area.centre().x, area.centre().y);
    dim->setName("sheet dim");
    dim->access().modal = true;
    dim->setTouchListener([](TouchEvent&) { return true; });
    auto* s = &sheets;
    dim->setTapListener([s, closes](TapEvent&) {
        if (closes) s->dismiss();
        return true;
    });
}

// Puts a sheet built from y = 0 down to `height` at the bottom of the screen, on its panel.
void riseFromBottom(Group& sheet, const ContentArea& area, double height) {
    // 24 higher than the content, the same as the corner radius, so that the rounded lower corners
    // fall below the screen's edge and only the upper ones show.
    auto back = std::make_shared<RoundedRect>(area.actualWidth, height + 24, 24);
    back->setFillColor(sheetColor);
    back->setPosition(area.actualWidth / 2, (height + 24) / 2);
    back->setName("sheet panel");
    back->setTouchListener([](TouchEvent&) { return true; });
    // Put in at index 0 because the height is known only after the content is laid out, yet the
    // panel has to lie behind it.
    sheet.insert(0, back);
    // With content 600 high on a screen of 1280 the group starts 680 down, and its y = 600 meets
    // the bottom edge.
    sheet.setPosition(area.originX, area.originY + area.actualHeight - height);
}

}  // namespace

// Both references are kept, so runtime and sheets must outlive the panel. Drawing waits for
// update().
SheetPanel::SheetPanel(Runtime& runtime, platform::desktop::SystemSheets& sheets, std::string platformName)
    : m_runtime(runtime), m_sheets(sheets), m_platform(std::move(platformName)) {
    m_layer = runtime.stage().systemLayer().add<Group>();
    m_layer->setName("sheets");
    // The listener captures this, which is why the destructor has to take it off again.
    m_keys = runtime.addKeyListener([this](const KeyEvent& key) { return onKey(key); });
}

SheetPanel::~SheetPanel() {
    // First of all, so that no key can reach a panel that is being destroyed.
    m_runtime.removeListener(m_keys);
    if (m_layer) m_layer->removeSelf();
}

bool SheetPanel::onKey(const KeyEvent& key) {
    // With no sheet up the key is passed on untouched.
    if (!m_sheets.shown()) return false;
    // Acts on the press and not on the release, so that one stroke of the back key dismisses once.
    if (key.phase == KeyPhase::Down && key.keyName == "back") m_sheets.dismiss();
    return true;  // the app under the sheet sees no key
}

void SheetPanel::update() {
    // Cheap enough to call every frame: without a new revision nothing is built.
    if (m_sheets.revision() == m_revision) return;
    // Noted before building, so that a star's redraw and the frame's own update() don't both build
    // the same revision.
    m_revision = m_sheets.revision();
    rebuild();
}

void SheetPanel::rebuild() {
    // Emptied before looking for a view, since a closed sheet has none and must leave nothing
    // behind.
    m_layer->removeChildren();
    const SheetView* view = m_sheets.shown();
    if (!view) return;
    switch (view->kind) {
        case SheetKind::Share: buildShare(*view); break;
        case SheetKind::RatingPage: buildRating(*view); break;
        case SheetKind::ReviewPrompt: buildReview(*view); break;
        case SheetKind::StorePage: buildStorePage(*view); break;
        case SheetKind::Browser: buildBrowser(*view); break;
    }
}

void SheetPanel::buildShare(const SheetView& view) {
    const ContentArea& area = m_runtime.content();
    auto root = m_layer->add<Group>();
    root->setName("share sheet");
    addDim(*root, area, m_sheets, true);
    auto sheet = root->add<Group>();
    // No redraw is passed, as this sheet has no stars.
    Builder b(m_runtime, *sheet, m_sheets, "share");
    const double w = area.actualWidth;
    // y is the running cursor from the sheet's top edge; each block is placed at it and then moves
    // it on. Its last value is the sheet's height.
    double y = 22;

    auto heading = b.text(*sheet, "Condividi", medium, 24, grey);
    heading->setPosition(w / 2, y + 12);
    y += 50;

    // What would be shared: the picture with its size, then the text and the links.
    double textLeft = pad;
    // Stays at y without a picture, so that the text column alone sets the height of the preview.
    double previewBottom = y;
    if (!view.share.attachment.empty()) {
        const std::string path = view.share.attachment.string();
        m_runtime.images().forget(path);  // the app rewrites the same file for every share
        constexpr double thumb = 150;
        auto picture = sheet->add<Image>(path, thumb, thumb);
        picture->setAnchor(0, 0);
        picture->setPosition(pad, y);
        picture->setName("share picture");
        auto size = b.text(*sheet, sizeText(view.share.attachment), regular, 18, grey);
        size->setAnchor(0, 0);
        size->setPosition(pad, y + thumb + 8);
        size->setName("share picture size");
        // The text moves to the right of the picture: from 28 to 28 + 150 + 20 = 198.
        textLeft = pad + thumb + 20;
        previewBottom = y + thumb + 36;
    }
    double textY = y;
    // Measured after textLeft is settled, so that the lines stay clear of the picture and keep the
    // right margin.
    const double wrap = w - textLeft - pad;
    if (!view.share.message.empty()) {
        auto message = b.text(*sheet, view.share.message, regular, 22, ink, wrap);
        message->setAnchor(0, 0);
        message->setPosition(textLeft, textY);
        message->setName("share message");
        textY += std::min(message->height(), 8 * 28.0) + 8;
    }
    for (const auto& link : view.share.links) {
        auto t = b.text(*sheet, link, regular, 18, accent, wrap);
        t->setAnchor(0, 0);
        t->setPosition(textLeft, textY);
        t->setName("share link");
        textY += t->height() + 6;
    }
    // The picture and the text stand side by side, so the lower of the two ends decides where the
    // rule goes.
    y = std::max(previewBottom, textY) + 18;
    auto rule = sheet->add<Rect>(w, 1);
    rule->setFillColor({0, 0, 0, 0.1});
    rule->setPosition(w / 2, y);
    y += 24;

    // The targets a phone offers, each a round icon with its name.
    struct Target {
        const char* label;
        Color colour;
        const char* glyph;
    };
    // Each label serves three times: as the caption, in the button's name and as the choice
    // reported to SystemSheets.
    const Target targets[] = {{"Copia", {0.35, 0.35, 0.38, 1}, ""},
                              {"Messaggi", {0.2, 0.7, 0.3, 1}, "✆"},
                              {"Email", {0.1, 0.45, 0.85, 1}, "✉"},
                              {"Altro…", {0.6, 0.6, 0.62, 1}, "⋯"}};
    const double column = w / 4;
    for (std::size_t i = 0; i < 4; ++i) {
        // The middle of each of four equal columns: at a width of 800 that is 100, 300, 500 and
        // 700.
        const double cx = column * (static_cast<double>(i) + 0.5);
        // 84 high from y, so its centre is at y + 42; the caption at y + 104 falls below it,
        // within the 140 the row takes.
        b.button(*sheet, targets[i].label, 84, 84, cx, y + 42, targets[i].colour);
        // The copy sign is a picture from the icon set; the other three are characters drawn in
        // the symbols font.
        if (i == 0) {
            auto copy = sheet->add<Image>("assets/icon-font/content_copy-big.png", 46, 46);
            copy->setPosition(cx, y + 42);
            copy->setHitTestable(false);
        } else {
            auto glyph = b.text(*sheet, targets[i].glyph, symbols, 38, {1, 1, 1, 1});
            glyph->setPosition(cx, y + 42);
        }
        auto name = b.text(*sheet, targets[i].label, regular, 19, ink);
        name->setPosition(cx, y + 104);
    }
    y += 140;

    b.labelledButton(*sheet, "Annulla", w - 2 * pad, w / 2, y + buttonHeight / 2, {1, 1, 1, 1}, accent);
    // The bottom inset is added to the height, so the panel reaches the screen's edge while the
    // button stays above the inset.
    y += buttonHeight + 12 + area.safeArea.bottom;
    riseFromBottom(*sheet, area, y);
}

void SheetPanel::buildRating(const SheetView& view) {
    const ContentArea& area = m_runtime.content();
    auto root = m_layer->add<Group>();
    root->setName("rating page");
    addDim(*root, area, m_sheets, false);
    auto sheet = root->add<Group>();
    // The redraw goes through update() rather than rebuild(), so it builds only when the revision
    // has moved and records it.
    Builder b(m_runtime, *sheet, m_sheets, "rating", [this] { update(); });
    const double w = area.actualWidth;
    double y = 30;

    appIcon(m_runtime, *sheet, pad + 48, y + 48, 96);
    auto title = b.text(*sheet, "Valuta Velmora", medium, 30, ink);
    title->setAnchor(0, 0.5);
    title->setPosition(pad + 120, y + 30);
    title->setName("rating title");
    // The address wins when there is one; otherwise "ios" means App Store and any other platform
    // name Google Play.
    const std::string where = !view.address.empty() ? view.address
                              : m_platform == "ios" ? std::string("App Store")
                                                    : std::string("Google Play");
    auto store = b.text(*sheet, where, regular, 18, grey, w - pad * 2 - 120);
    store->setAnchor(0, 0);
    store->setPosition(pad + 120, y + 54);
    y += 130;

    auto hint = b.text(*sheet, "Tocca una stella per valutare l'app e dicci cosa ne pensi.", regular, 21, grey,
                       w - 2 * pad, TextAlign::Center);
    hint->setAnchor(0.5, 0);
    hint->setPosition(w / 2, y);
    // The hint may wrap, so its measured height and not a fixed one moves the stars down.
    y += hint->height() + 28;
    b.stars(*sheet, view.stars, w / 2, y + 30, 56);
    y += 100;

    // Two buttons with a margin left, right and between. At a width of 720 each is (720 - 84) / 2
    // = 318 wide: 28 to 346 and 374 to 692.
    const double half = (w - 3 * pad) / 2;
    b.labelledButton(*sheet, "Annulla", half, pad + half / 2, y + buttonHeight / 2, {1, 1, 1, 1}, accent);
    // Changes the colour only: the button is there and reports its label without a star too.
    const bool ready = view.stars > 0;
    b.labelledButton(*sheet, "Invia", half, w - pad - half / 2, y + buttonHeight / 2,
                     ready ? accent : Color{0.8, 0.8, 0.8, 1}, {1, 1, 1, 1});
    y += buttonHeight + 16 + area.safeArea.bottom;
    riseFromBottom(*sheet, area, y);
}

void SheetPanel::buildReview(const SheetView& view) {
    const ContentArea& area = m_runtime.content();
    auto root = m_layer->add<Group>();
    root->setName("review prompt");
    addDim(*root, area, m_sheets, false);
    auto card = root->add<Group>();
    Builder b(m_runtime, *card, m_sheets, "review", [this] { update(); });
    // 78 percent of the screen up to 470: a width of 500 gives 390, while 720 would give 561.6 and
    // is held at 470.
    const double w = std::min(0.78 * area.actualWidth, 470.0);
    double y = 26;
    appIcon(m_runtime, *card, w / 2, y + 40, 80);
    y += 96;
    auto title = b.text(*card, "Ti piace Velmora?", medium, 28, ink);
    title->setPosition(w / 2, y + 16);
    title->setName("review title");
    y += 44;
    auto hint = b.text(*card, "Tocca una stella per valutarla su App Store.", regular, 20, grey, w - 2 * pad,
                       TextAlign::Center);
    hint->setAnchor(0.5, 0);
    hint->setPosition(w / 2, y);
    y += hint->height() + 16;
    b.stars(*card, view.stars, w / 2, y + 26, 44);
    y += 70;
    auto rule = card->add<Rect>(w, 1);
    rule->setFillColor({0, 0, 0, 0.12});
    rule->setPosition(w / 2, y);
    const double half = w / 2;
    // The area fills half the card and the full row, and is all but transparent, so that the
    // card's own colour shows behind the caption drawn next.
    b.button(*card, "Non ora", half, buttonHeight, half / 2, y + buttonHeight / 2, {1, 1, 1, 0.001});
    auto later = b.text(*card, "Non ora", regular, 24, accent);
    later->setPosition(half / 2, y + buttonHeight / 2);
    b.button(*card, "Invia", half, buttonHeight, w - half / 2, y + buttonHeight / 2, {1, 1, 1, 0.001});
    auto send = b.text(*card, "Invia", medium, 24, view.stars > 0 ? accent : Color{0.7, 0.7, 0.7, 1});
    send->setPosition(w - half / 2, y + buttonHeight / 2);
    y += buttonHeight;

    // Made last, when y holds the card's full height, and put at index 0 to lie behind everything
    // else.
    auto back = std::make_shared<RoundedRect>(w, y, 22);
    back->setFillColor({0.96, 0.96, 0.96, 1});
    back->setPosition(w / 2, y / 2);
    back->setTouchListener([](TouchEvent&) { return true; });
    card->insert(0, back);
    const Point c = area.centre();
    // The card's content starts at its top left corner, so half its width and height are taken off
    // to centre it.
    card->setPosition(c.x - w / 2, c.y - y / 2);
}

void SheetPanel::buildStorePage(const SheetView& view) {
    const ContentArea& area = m_runtime.content();
    auto root = m_layer->add<Group>();
    root->setName("store page");
    addDim(*root, area, m_sheets, true);
    auto sheet = root->add<Group>();
    Builder b(m_runtime, *sheet, m_sheets, "store");
    const double w = area.actualWidth;
    const Listing listing = listingFor(view.product);
    double y = 32;

    if (!listing.icon.empty()) {
        auto icon = sheet->add<Image>(listing.icon, 128, 128);
        icon->setPosition(pad + 64, y + 64);
        icon->setName("store icon");
        icon->setHitTestable(false);
    }
    // Fixed, with or without an icon: the icon covers 28 to 156 and the text starts at 178.
    const double textLeft = pad + 150;
    auto title = b.text(*sheet, listing.title, medium, 30, ink, w - textLeft - pad);
    title->setAnchor(0, 0);
    title->setPosition(textLeft, y + 8);
    title->setName("store title");
    auto maker = b.text(*sheet, m_platform == "ios" ? "App Store · Giochi" : "Google Play · Giochi", regular, 19, grey);
    maker->setAnchor(0, 0);
    // Placed by the title's measured height, so a title that wraps pushes this line down.
    maker->setPosition(textLeft, y + 16 + title->height());
    y += 160;

    b.labelledButton(*sheet, "Installa", w - 2 * pad, w / 2, y + buttonHeight / 2, {0.0, 0.53, 0.35, 1}, {1, 1, 1, 1});
    y += buttonHeight + 8;
    b.labelledButton(*sheet, "Chiudi", w - 2 * pad, w / 2, y + buttonHeight / 2, {1, 1, 1, 1}, accent);
    y += buttonHeight + 12 + area.safeArea.bottom;
    riseFromBottom(*sheet, area, y);
}

void SheetPanel::buildBrowser(const SheetView& view) {
    const ContentArea& area = m_runtime.content();
    auto root = m_layer->add<Group>();
    root->setName("browser sheet");
    addDim(*root, area, m_sheets, false);
    auto sheet = root->add<Group>();
    Builder b(m_runtime, *sheet, m_sheets, "browser");
    const double w = area.actualWidth;
    // Unlike the other sheets this one has a fixed height: from 12 below the status bar to the
    // bottom of the screen. It is therefore placed directly and not by riseFromBottom().
    const double top = area.statusBarHeight + 12;
    const double height = area.actualHeight - top;

    // 24 higher than the visible part, which puts the lower rounded corners past the screen's
    // edge. Added first, so that bar, address and note lie over it.
    auto page = sheet->add<RoundedRect>(w, height + 24, 22);
    page->setFillColor({1, 1, 1, 1});
    page->setPosition(w / 2, (height + 24) / 2);
    page->setTouchListener([](TouchEvent&) { return true; });

    // The bar: "Chiudi" at the left, the address in a field beside it.
    auto bar = sheet->add<Rect>(w, 84);
    bar->setFillColor({0.95, 0.95, 0.96, 1});
    bar->setPosition(w / 2, 42);
    b.button(*sheet, "Chiudi", 110, 56, pad + 55, 42, {1, 1, 1, 0.001});
    auto close = b.text(*sheet, "Chiudi", medium, 22, accent);
    close->setPosition(pad + 55, 42);
    const double fieldLeft = pad + 124;
    // From 152, just right of the "Chiudi" area that ends at 138, to the right margin. The address
    // keeps 12 free at each side within it, hence the 24 in the loop below.
    const double fieldWidth = w - fieldLeft - pad;
    auto field = sheet->add<RoundedRect>(fieldWidth, 52, 12);
    field->setFillColor({0.88, 0.88, 0.9, 1});
    field->setPosition(fieldLeft + fieldWidth / 2, 42);
    field->setHitTestable(false);
    auto address = b.text(*sheet, view.address, regular, 19, ink);
    address->setAnchor(0, 0.5);
    address->setName("browser address");
    // A long address shows its start, as a browser's bar does.
    while (address->width() > fieldWidth - 24 && address->text().size() > 4) {
        std::string t = address->text();
        t.erase(t.size() - (t.size() > 5 && t.compare(t.size() - 3, 3, "…") == 0 ? 4 : 1));
        while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
        // Taking off one byte may have cut a UTF-8 character in two. Once its continuation bytes
        // are gone the lead byte (0xC0 or above) must go as well, or the ellipsis would follow a
        // broken character. For "é", bytes C3 A9, losing A9 leaves C3, which goes here.
        if (!t.empty() && static_cast<unsigned char>(t.back()) >= 0xC0) t.pop_back();
        address->setText(t + "…");
    }
    address->setPosition(fieldLeft + 12, 42);

    auto note = b.text(*sheet, "Il simulatore non carica le pagine web.", regular, 22, grey, w - 2 * pad,
                       TextAlign::Center);
    note->setPosition(w / 2, height * 0.4);
    // Measured up from the bottom, clear of the inset by 24; half a row more gives the button's
    // centre.
    b.labelledButton(*sheet, "Apri nel browser", w - 2 * pad, w / 2, height - area.safeArea.bottom - 24 - buttonHeight / 2,
                     accent, {1, 1, 1, 1});
    sheet->setPosition(area.originX, area.originY + top);
}

}  // namespace simulator
