/*
 * Builds the app bar over the search list and takes it apart again. The common app bar supplies
 * the back and done buttons; the text field, its underline and the search icon are then laid into
 * that bar's group, between the two. The returned value holds all the parts until remove is
 * called.
 */
#include "screens/search/search_bar.h"

namespace screens::search {
namespace {

void rename(engine::Group& group, const std::string& from, const std::string& to) {
    for (const auto& child : group.children())
        if (child->name() == from) child->setName(to);
}

}  // namespace

// The parts go before the group that holds them. Resetting the whole value leaves null pointers,
// so a second call, or one on a bar never built, does nothing.
void SearchBar::remove() {
    if (field) field->removeSelf();
    if (underline) underline->removeSelf();
    if (searchIcon) searchIcon->removeSelf();
    if (bar && bar->group) bar->group->removeSelf();
    *this = {};
}

SearchBar buildSearchBar(services::Context& ctx, engine::Group& parent, appbar::MenuLayer& menu,
                         std::function<void()> onBack, std::function<void()> onDone, const std::string& text) {
    appbar::Options o;
    o.toolBarHeight = style::Fonts::toolBarHeight;
    o.includeStatusBar = ctx.myModules.includeStatusBar;
    o.backgroundColor = style::Colors::colorP500;
    o.title = "";
    o.titleColor = style::Colors::colorTextPLight;
    o.font = style::Fonts::medText;
    o.fontSize = style::Fonts::fontSizeTitle;
    o.parent = &parent;
    appbar::ButtonRecord back;
    back.icon = "arrow_back";
    back.listener = std::move(onBack);
    o.leftButton = back;
    appbar::ButtonRecord done;
    done.icon = "done";
    done.rightButtonActionTable = std::move(onDone);
    o.rightButton = {done};

    SearchBar out;
    out.bar = appbar::newNavigationBar(ctx, nullptr, &menu, std::move(o));
    engine::Group& group = *out.bar->group;
    rename(group, "appbar left touch", "back");
    rename(group, "appbar right done touch", "done");
    // The list below carries a shadow strip of its own that outlives the bar between visits.
    if (out.bar->shadow) out.bar->shadow->setVisible(false);

    const engine::ContentArea& area = ctx.runtime.content();
    const double left = area.originX + fieldLeftInset;
    // With origin 0, width 640 and a right padding of 86 the right end is 550, which leaves a
    // field 550 - 80 = 470 wide.
    const double right = area.originX + area.actualWidth - out.bar->rightPadding.value_or(0) - 4;
    const double y = area.originY + out.bar->statusBarHeight + style::Fonts::toolBarHeight / 2;

    engine::widgets::TextFieldOptions field;
    field.width = right - left;
    field.height = fieldHeight;
    field.font = style::Fonts::regText;
    field.size = fieldFontSize;
    field.color = {1, 1, 1, 1};
    field.placeholder = fieldPlaceholder;
    field.text = text;
    out.field = group.add<engine::widgets::TextField>(ctx.runtime, field);
    out.field->setName("field");
    out.field->access().label = "Cerca tra le frasi";
    out.field->setPosition(left, y - fieldHeight / 2);
    out.field->setVisible(false);

    // Anchored at its top left, so it starts at the field's left end, half a field height below
    // the bar's middle.
    out.underline = group.add<engine::Rect>(right - left, 2);
    out.underline->setName("field underline");
    out.underline->setAnchor(0, 0);
    out.underline->setPosition(left, y + fieldHeight / 2);

    out.searchIcon = group.add<engine::Image>("assets/icon-font/search.png", searchIconSize, searchIconSize);
    out.searchIcon->setName("search icon");
    // Placed by its centre, half its size in, so that its outer edge meets the underline's end.
    out.searchIcon->setPosition(right - searchIconSize / 2, y);
    out.searchIcon->setAlpha(0.8);
    return out;
}

}  // namespace screens::search
