#pragma once
// The hint of the very first run: a small white box that tells how to resize the text. It
// rises from a little below the screen's centre while it fades in, stays, and fades out. The box
// fades in before its words and out after them, so that they are only ever seen on white.

#include "services/context.h"

#include "engine/group.h"

#include <memory>

namespace screens::showquote {

inline constexpr const char* hintText = "Scorri verso l'alto/il basso per aumentare/diminuire il testo.";
inline constexpr double hintDelayMs = 500;
inline constexpr double hintFadeInMs = 1000;
inline constexpr double hintStayMs = 3500;
inline constexpr double hintFadeOutMs = 1000;
inline constexpr double hintRise = 60;  // how far below the centre it starts
inline constexpr double hintBoxFadeMs = 250;

// Builds the box (named "firstRunHint") in `layer`, transparent, and starts its animation.
std::shared_ptr<engine::Group> showFirstRunHint(services::Context& ctx, engine::Group& layer);

// Takes the hint away for good (the background picker opens over it).
void hideFirstRunHint(services::Context& ctx, engine::Group& hint);

}  // namespace screens::showquote
