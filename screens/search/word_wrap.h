#pragma once
// The search screen's word-wrap rule, for its first hint (limit 60) and its result phrases (72).
// Lines are counted in bytes of the UTF-8 text, so an accented letter counts 2. A word that would
// carry its line past the limit starts a new one: the white space before it becomes one line
// break. The first word never moves, a word longer than the limit stands alone, and white space
// that is not replaced stays as it was. A line break already in the text starts a new line.

#include "engine/text.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace screens::search {

std::string wrapWords(std::string_view text, std::size_t limit);

// A text object (not yet in any group) showing `options.text` broken by the rule at `limit`; when
// the broken text is wider than `maxWidth`, the whole text instead, wrapped by the text engine in
// a box that wide.
std::shared_ptr<engine::Text> makeWrappedText(const std::shared_ptr<engine::FontLibrary>& fonts,
                                              engine::TextOptions options, std::size_t limit, double maxWidth);

}  // namespace screens::search
