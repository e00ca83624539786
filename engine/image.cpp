/*
 * Stores a picture's drawn size and tint, calling changed() except for an identical size.
 */
#include "engine/image.h"

namespace engine {

void Picture::setSize(double width, double height) {
    if (width == m_w && height == m_h) return;
    m_w = width;
    m_h = height;
    changed();
}

void Picture::setTint(Color tint) {
    m_tint = tint;
    changed();
}

}  // namespace engine
