#pragma once
// The demo's pictures are drawn by the engine itself at start (no files needed) and registered
// with the image library under these names.

#include "engine/image.h"
#include "engine/runtime.h"

#include <vector>

namespace simulator {

inline constexpr const char* kDemoBadge = "demo:badge";
inline constexpr const char* kDemoSheet = "demo:sheet";
inline constexpr int kDemoSheetFrames = 4;

// Registers both pictures; returns the sheet's frame rectangles.
std::vector<engine::PixelRect> makeDemoPictures(engine::Runtime& runtime);

}  // namespace simulator
