#pragma once
// A small demo of the engine's pieces, shown until the app's own scenes exist: texts in several
// fonts and alignments, radial and linear gradients, rounded rects, an image, a pattern fill,
// image-sheet frames, tweens and a cross-fade between two scenes ("demo" and "demo2").

#include "simulator/app_entry.h"

namespace simulator {

std::shared_ptr<void> launchDemo(engine::Runtime& runtime, const LaunchContext& launch);

}  // namespace simulator
