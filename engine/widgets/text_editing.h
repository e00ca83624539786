#pragma once
// Editing a one-line UTF-8 text as a phone's keyboard does.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::widgets {

// What typed or pasted text may add to a one-line field: the well-formed characters, without
// line breaks, tabs or other control characters. Ill-formed UTF-8 is dropped, never stored.
std::string cleanLineInput(std::string_view utf8);

// Where the last character that a person sees begins (a grapheme cluster: "è", "e" with a
// combining accent, a flag or a family emoji each go as one), as a byte offset; 0 for "".
std::size_t lastCharacterStart(std::string_view utf8);

}  // namespace engine::widgets
