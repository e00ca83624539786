#include "engine/image.h"

namespace engine {

void Image::setSize(double width, double height) {
    if (width == m_w && height == m_h) return;
    m_w = width;
    m_h = height;
    changed();
}

void Image::setTint(Color tint) {
    m_tint = tint;
    changed();
}

void SheetFrame::setSize(double width, double height) {
    if (width == m_w && height == m_h) return;
    m_w = width;
    m_h = height;
    changed();
}

void SheetFrame::setTint(Color tint) {
    m_tint = tint;
    changed();
}

}  // namespace engine
