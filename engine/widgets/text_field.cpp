/*
 * Keeps one line of text, shows it with a caret, and edits it while the runtime's text input
 * target is this field. Typed text and deletions go through changeText(), which updates the label,
 * the blink and the layout before it tells the listeners; setText() bypasses that path and so
 * sends nothing. Focus lives in two places, the m_focused flag and the runtime's target, and
 * hasFocus() needs both to agree. loseFocus() is the one way out of editing, whether by blur,
 * removal or another target taking over.
 */
#include "engine/widgets/text_field.h"

#include "engine/widgets/text_editing.h"


#include <algorithm>
#include <cmath>

namespace engine::widgets {

TextField::TextField(Runtime& runtime, TextFieldOptions options)
    : m_rt(runtime),
      m_width(options.width),
      m_height(options.height),
      m_text(cleanLineInput(options.text)),
      m_color(options.color),
      m_placeholderColor(options.placeholderColor) {
    setClip(Box::fromSize(0, 0, m_width, m_height));
    // Invisible at alpha 0 but hit-testable, so a tap on the empty part of the field counts too.
    m_hitArea = add<Rect>(m_width, m_height);
    m_hitArea->setAnchor(0, 0);
    m_hitArea->setAlpha(0);
    m_hitArea->setHitTestable(true);

    TextOptions look(m_text, options.font, options.size);
    look.color = m_color;
    m_label = add<Text>(m_rt.fontLibrary(), look);
    m_label->setAnchor(0, 0.5);
    look.text = std::move(options.placeholder);
    look.color = m_placeholderColor.value_or(m_color.withAlpha(m_color.a * 0.5));
    m_placeholder = add<Text>(m_rt.fontLibrary(), look);
    m_placeholder->setAnchor(0, 0.5);

    m_caret = add<Rect>(1, 1);
    m_caret->setAnchor(0, 0.5);
    m_caret->setVisible(false);
    // Named by its placeholder until the screen names it; its value is what it holds.
    access().role = AccessRole::TextField;
    access().label = m_placeholder->text();
    access().valueOf = [this] { return m_text; };
    // Needs the label, the placeholder and the caret, so it comes after all three are made.
    layout();
    setTapListener([this](TapEvent&) {
        focus();
        return true;
    });
}

void TextField::layout() {
    const double size = m_label->size();
    m_caret->setSize(std::max(2.0, size / 12), size * 1.15);
    m_caret->setFillColor(m_color);
    m_placeholder->setVisible(m_text.empty());
    // While editing, the end of a long text stays in view; otherwise the text shows from its start.
    const double room = m_width - m_caret->width() - 1;
    // With a width of 300 and size 22 the caret is 2 wide and room is 297. A focused text 350 wide
    // then starts at -53, and the caret stands at 298, just inside the right edge.
    const double textWidth = m_text.empty() ? 0 : m_label->measuredWidth();
    const double left = m_focused && textWidth > room ? room - textWidth : 0;
    m_label->setPosition(left, m_height / 2);
    m_placeholder->setPosition(0, m_height / 2);
    m_caret->setPosition(left + textWidth + (m_text.empty() ? 0 : 1), m_height / 2);
}

void TextField::setText(std::string text) {
    m_text = cleanLineInput(text);
    m_label->setText(m_text);
    layout();
}

void TextField::setPlaceholder(std::string placeholder) { m_placeholder->setText(std::move(placeholder)); }

void TextField::setFont(std::string font) {
    m_label->setFont(font);
    m_placeholder->setFont(std::move(font));
    layout();
}

void TextField::setSize(double size) {
    m_label->setSize(size);
    m_placeholder->setSize(size);
    layout();
}

void TextField::setColor(Color color) {
    m_color = color;
    m_label->setColor(color);
    // A placeholder colour that was set explicitly stays; otherwise it follows the text colour at
    // half its alpha.
    if (!m_placeholderColor) m_placeholder->setColor(color.withAlpha(color.a * 0.5));
    layout();
}

void TextField::setPlaceholderColor(Color color) {
    m_placeholderColor = color;
    m_placeholder->setColor(color);
}

// m_focused alone can be out of date: it stays true after another target has replaced this one,
// until focus(), blur() or the next blink tidies up.
bool TextField::hasFocus() const {
    return m_focused && m_rt.textInputTarget().get() == static_cast<const TextInputTarget*>(this);
}

void TextField::focus() {
    if (isRemoved() || hasFocus()) return;
    if (m_focused) loseFocus(true);  // someone else took the input meanwhile
    auto current = m_rt.textInputTarget();
    // The other field lets go while it is still the target, so it clears the target and stops
    // platform input before this field starts its own, and its FocusLost comes before FocusGained
    // here.
    if (auto* other = dynamic_cast<TextField*>(current.get()); other && other != this) other->blur();
    auto self = std::static_pointer_cast<TextField>(shared_from_this());
    m_rt.setTextInputTarget(std::weak_ptr<TextInputTarget>(std::static_pointer_cast<TextInputTarget>(self)));
    m_focused = true;
    syncPlatformInput(true);
    restartBlink();
    layout();
    emit(TextFieldPhase::FocusGained);
}

void TextField::blur() {
    if (m_focused) loseFocus(true);
}

void TextField::releaseFocus(Runtime& runtime) {
    auto current = runtime.textInputTarget();
    if (!current) return;
    if (auto* field = dynamic_cast<TextField*>(current.get()))
        field->blur();
    else
        runtime.setTextInputTarget({});
}

// Clears the flag first, so layout() shows the text from its start again. The target and platform
// input are touched only if still this field's, so a new holder keeps them. The event goes last,
// when the state is settled.
void TextField::loseFocus(bool notify) {
    m_focused = false;
    if (m_rt.textInputTarget().get() == static_cast<TextInputTarget*>(this)) {
        m_rt.setTextInputTarget({});
        syncPlatformInput(false);
    }
    if (m_blink) m_rt.timers().cancel(m_blink);
    m_blink = {};
    m_caret->setVisible(false);
    layout();
    if (notify) emit(TextFieldPhase::FocusLost);
}

void TextField::restartBlink() {
    if (m_blink) m_rt.timers().cancel(m_blink);
    m_caret->setVisible(true);
    // Besides blinking, each tick checks the focus, so a field whose target was replaced notices
    // within 530 ms and closes its editing.
    m_blink = m_rt.timers().performWithDelay(
        kBlinkMs,
        [this](const TimerEvent&) {
            if (isRemoved()) return;
            if (!hasFocus()) {
                loseFocus(true);
                return;
            }
            m_caret->setVisible(!m_caret->isVisible());
        },
        Timers::kForever, std::weak_ptr<const void>(weak_from_this()));
}

void TextField::syncPlatformInput(bool on) {
    if (on)
        m_rt.startTextInput(contentBounds());
    else
        m_rt.stopTextInput();
}

void TextField::changeText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    m_label->setText(m_text);
    // Starting over at each edit keeps the caret solid while someone types.
    restartBlink();
    layout();
    emit(TextFieldPhase::TextChanged);
}

void TextField::onTextInput(const std::string& utf8) {
    if (!hasFocus()) return;
    const std::string typed = cleanLineInput(utf8);
    if (!typed.empty()) changeText(m_text + typed);
}

void TextField::onDeleteBack() {
    if (!hasFocus() || m_text.empty()) return;
    // For "caffè" with a two-byte è, the last character starts at byte 4, so "caff" remains.
    changeText(m_text.substr(0, lastCharacterStart(m_text)));
}

void TextField::onSubmit() {
    if (hasFocus()) emit(TextFieldPhase::Submitted);
}

ListenerId TextField::addListener(TextFieldListener listener) {
    m_listeners.emplace_back(m_nextListener, std::move(listener));
    return m_nextListener++;
}

void TextField::removeListener(ListenerId id) {
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

void TextField::emit(TextFieldPhase phase) {
    if (isRemoved()) return;
    // Holds the field alive in case a listener drops the last reference to it. The loop runs over
    // a copy, so listeners may add or remove others meanwhile; such changes count from the next
    // event.
    auto keep = weak_from_this().lock();
    const auto listeners = m_listeners;
    const TextFieldEvent event{phase, m_text, this};
    for (const auto& [id, listener] : listeners) {
        if (isRemoved()) return;
        if (listener) listener(event);
    }
}

void TextField::markRemoved() {
    // Ends editing without FocusLost, while the base class has not yet marked the field as
    // removed.
    if (m_focused) loseFocus(false);
    m_listeners.clear();
    Group::markRemoved();
}

}  // namespace engine::widgets
