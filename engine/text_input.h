#pragma once
// Where typed text goes: the text field that has the keyboard focus registers itself with the
// runtime (Runtime::setTextInputTarget) and receives characters, deletions and the submit key.

#include <string>

namespace engine {

class TextInputTarget {
public:
    virtual ~TextInputTarget() = default;
    virtual void onTextInput(const std::string& utf8) = 0;
    virtual void onDeleteBack() = 0;
    virtual void onSubmit() = 0;
};

}  // namespace engine
