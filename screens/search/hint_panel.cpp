/*
 * Builds two groups of stacked texts whose origin is the top centre of the panel, so x counts from
 * the middle of `width` and y from `top`. Both builders walk downwards with a running y and
 * measure the texts as they go. The faint box comes last, because its size depends on those
 * measurements, yet it has to lie behind the texts.
 */
#include "screens/search/hint_panel.h"

#include "engine/shapes.h"
#include "engine/text.h"
#include "screens/search/word_wrap.h"
#include "style/fonts.h"

#include <algorithm>

namespace screens::search {
namespace {

using namespace engine;

constexpr const char* panelFont = "Lato-Regular.ttf";
constexpr double padding = 22;
constexpr double hintGap = 16;
const Color textColor{1, 1, 1, 1};

// Index 0 puts the box beneath the texts already in the group; appended at the end it would cover
// them.
std::shared_ptr<RoundedRect> faintBox(Group& group, double width, double height) {
    auto box = std::make_shared<RoundedRect>(width, height, 14);
    box->setAnchor(0.5, 0);
    box->setFillColor({1, 1, 1, 0.07});
    box->setStroke(1, {1, 1, 1, 0.14});
    group.insert(0, box);
    return box;
}

}  // namespace

std::shared_ptr<Group> buildHintPanel(Runtime& runtime, Group& parent, double width, double top) {
    auto group = parent.add<Group>();
    group->setName("hint panel");
    group->setPosition(width / 2, top);
    const auto& fonts = runtime.fontLibrary();

    auto title = group->add<Text>(fonts, TextOptions(hintTitle, panelFont, style::Fonts::fontSize18).colored(textColor));
    title->setAnchor(0.5, 0);
    title->setPosition(0, padding);
    auto underline = group->add<Rect>(title->width(), 2);
    underline->setAnchor(0.5, 0);
    underline->setPosition(0, padding + title->height() + 2);
    underline->setFillColor({1, 1, 1, 0.75});

    // The two 2s are the gap above the underline and its thickness. With a title 24 high, y is 22
    // + 24 + 2 + 2 + 32 = 82, two hint gaps below the line.
    double y = padding + title->height() + 2 + 2 + 2 * hintGap;
    auto first = makeWrappedText(fonts, TextOptions(hintPlain, panelFont, style::Fonts::fontSizeBody1).colored(textColor),
                                 hintWrapLimit, width - hintMargin);
    group->insert(first);
    first->setName("hint plain");
    // The first hint sets the width for the others: they wrap to it, and all three start at minus
    // half of it, forming one left-aligned block centred under the title.
    const double hintWidth = first->width();
    first->setAnchor(0, 0);
    first->setPosition(-hintWidth / 2, y);
    y += first->height() + hintGap;
    for (const char* hint : {hintExact, hintOr}) {
        auto text = group->add<Text>(fonts, TextOptions(hint, panelFont, style::Fonts::fontSizeBody1).wrap(hintWidth).colored(textColor));
        // This compares pointers, not text, which is enough because the loop copies the constants'
        // own pointers.
        text->setName(hint == hintExact ? "hint exact" : "hint or");
        text->setAnchor(0, 0);
        text->setPosition(-hintWidth / 2, y);
        y += text->height() + hintGap;
    }
    // y already includes the gap after the last hint, so that gap is taken off before the bottom
    // padding is added.
    faintBox(*group, std::max(hintWidth, title->width()) + 2 * padding, y - hintGap + padding);
    return group;
}

std::shared_ptr<Group> buildNoResults(Runtime& runtime, Group& parent, double width, double top) {
    auto group = parent.add<Group>();
    group->setName("no results");
    group->setPosition(width / 2, top);
    double y = padding;
    double widest = 0;
    for (const char* line : {"(>_<)", "- Senza risultati -"}) {
        auto text = group->add<Text>(runtime.fontLibrary(),
                                     TextOptions(line, panelFont, style::Fonts::fontSize18).colored(textColor));
        text->setAnchor(0.5, 0);
        text->setPosition(0, y);
        y += text->height() + 10;
        widest = std::max(widest, text->width());
    }
    // Six paddings leave 66 at either side of the widest line; the 10 taken off is the spacing
    // after the last line.
    faintBox(*group, widest + 6 * padding, y - 10 + padding);
    return group;
}

}  // namespace screens::search
