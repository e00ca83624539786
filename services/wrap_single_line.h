#pragma once
// One-line truncation of a text object on screen: drops whole UTF-8 characters from the end and
// adds "..." until the object is no wider than `maxWidth`. A text that fits is left unchanged.

#include "engine/text.h"

namespace services {

void wrapSingleLine(engine::Text& text, double maxWidth);

}  // namespace services
