#pragma once
// A phone's keyboard for the app's text fields. SDL 2.26 on the web takes text only from key
// presses and never raises a phone's keyboard, so while a field has the focus the page focuses a
// hidden text input of its own (pre.js): that raises the keyboard, and every text it receives
// (typed, composed by an IME, pasted, emoji) goes to the field, as do deletions and Enter.

#include "engine/runtime.h"

namespace web {

class TextBridge {
public:
    explicit TextBridge(engine::Runtime& runtime);
    ~TextBridge();
    TextBridge(const TextBridge&) = delete;
    TextBridge& operator=(const TextBridge&) = delete;

    // Once a frame: focuses or releases the hidden input as a field gains or loses the focus.
    void update();

    // Whether one of the app's text fields is shown at canvas pixel (x, y): a tap there will focus
    // it, so the page raises the keyboard from the tap itself.
    bool fieldAt(double x, double y) const;

    // From the hidden input.
    void insert(const char* utf8);
    void deleteBack();
    void submit();

private:
    engine::Runtime& m_runtime;
    bool m_wanted = false;
};

}  // namespace web
