#pragma once
// A one-line text field drawn by the engine: text, a placeholder while it is empty, and a
// blinking caret at the end while it has the keyboard focus. It draws no background of its own.
// Create it with Group::add: parent.add<TextField>(runtime, TextFieldOptions{...}); (0, 0) is its
// top-left corner and the text sits on its vertical middle.
//
// Focus: a tap on the field, or focus(), makes it the runtime's text input target (in a window:
// SDL text input, so IMEs work; headless: the script's `type`, `key` and `submit`), and takes the
// focus from any other field. blur() or releaseFocus(runtime) takes it away (the keyboard
// closes); a tap elsewhere does not, as on a phone.
//
// Input: characters are added at the end; control characters and ill-formed UTF-8 are dropped.
// Backspace deletes the last character a person sees ("è", an emoji) as a whole. The return key
// submits; the field keeps the focus (the app decides whether editing ends). setText changes the
// text without events. A long text scrolls so that its end and the caret stay in view.
//
// Events, in the order they happen: FocusGained, TextChanged (after each edit that changed the
// text), Submitted, FocusLost. The caret blinks on the runtime's clock.

#include "engine/color.h"
#include "engine/group.h"
#include "engine/runtime.h"
#include "engine/shapes.h"
#include "engine/text.h"
#include "engine/text_input.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::widgets {

enum class TextFieldPhase { FocusGained, TextChanged, Submitted, FocusLost };

class TextField;

struct TextFieldEvent {
    TextFieldPhase phase = TextFieldPhase::FocusGained;
    std::string text;  // the field's text at the event
    TextField* field = nullptr;
};

using TextFieldListener = std::function<void(const TextFieldEvent&)>;

struct TextFieldOptions {
    double width = 300, height = 44;
    std::string font;                   // empty: the default font
    double size = 22;
    Color color{1, 1, 1, 1};
    std::string placeholder;
    std::optional<Color> placeholderColor;  // nothing: the text colour at half opacity
    std::string text;
};

class TextField : public Group, public TextInputTarget {
public:
    static constexpr double kBlinkMs = 530;

    TextField(Runtime& runtime, TextFieldOptions options);

    const std::string& text() const { return m_text; }
    void setText(std::string text);
    const std::string& placeholder() const { return m_placeholder->text(); }
    void setPlaceholder(std::string placeholder);
    void setFont(std::string font);
    void setSize(double size);
    void setColor(Color color);
    void setPlaceholderColor(Color color);

    void focus();
    void blur();
    bool hasFocus() const;
    // Takes the keyboard focus from whichever field of the runtime has it.
    static void releaseFocus(Runtime& runtime);

    ListenerId addListener(TextFieldListener listener);
    void removeListener(ListenerId id);

    bool isCaretShown() const { return m_caret->isVisible(); }
    double fieldWidth() const { return m_width; }
    double fieldHeight() const { return m_height; }
    double width() const override { return m_width; }
    double height() const override { return m_height; }
    Box localBox() const override { return Box::fromSize(0, 0, m_width, m_height); }

    // TextInputTarget: what the runtime delivers while this field has the focus.
    void onTextInput(const std::string& utf8) override;
    void onDeleteBack() override;
    void onSubmit() override;

protected:
    void markRemoved() override;

private:
    void changeText(std::string text);
    void loseFocus(bool notify);
    void layout();
    void restartBlink();
    void syncPlatformInput(bool on);
    void emit(TextFieldPhase phase);

    Runtime& m_rt;
    double m_width, m_height;
    std::string m_text;
    Color m_color;
    std::optional<Color> m_placeholderColor;
    std::shared_ptr<Rect> m_hitArea;
    std::shared_ptr<Text> m_label;
    std::shared_ptr<Text> m_placeholder;
    std::shared_ptr<Rect> m_caret;
    bool m_focused = false;
    TimerHandle m_blink;
    std::vector<std::pair<ListenerId, TextFieldListener>> m_listeners;
    ListenerId m_nextListener = 1;
};

}  // namespace engine::widgets
