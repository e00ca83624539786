#pragma once
// Looking into the display tree from outside: what scripts dump and what tests assert on.
// "Visible" means shown (visible with non-zero alpha through every ancestor) and at least partly
// on the screen.

#include "engine/stage.h"
#include "engine/text.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct TextInfo {
    std::shared_ptr<Text> object;
    Box bounds;  // content units
};

// Visible texts in drawing order (bottom first).
std::vector<TextInfo> visibleTexts(const Stage& stage);
// The topmost visible text object showing exactly `text`, or null.
std::shared_ptr<Text> findVisibleText(const Stage& stage, const std::string& text);
// One object of the tree by name (depth first, topmost last), or null.
std::shared_ptr<DisplayObject> findByName(const Stage& stage, const std::string& name);
// The topmost object of that name that is shown (or an invisible, hit-testable tap zone inside
// a shown group) and at least partly on the screen, or null: what a person could touch.
std::shared_ptr<DisplayObject> findVisibleByName(const Stage& stage, const std::string& name);

// The tree, one object a line, indented by depth: kind, name, bounds, alpha, and flags.
std::string dumpTree(const Stage& stage);
// One line per visible text: the text quoted, its left, top, width and height.
std::string dumpTexts(const Stage& stage);

// A number as few digits as it needs (at most two decimals): 12, 12.5, 0.33.
std::string formatNumber(double value);
// A text in double quotes with \, " and line breaks escaped.
std::string quoted(const std::string& text);

}  // namespace engine
