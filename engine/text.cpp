/*
 * Holds a text's options and answers for its size, laying it out only when asked. Setters that
 * affect the layout ignore an unchanged value and otherwise go through relayout(), which drops the
 * cached layout; the next measurement that needs one builds it again through the font library.
 */
#include "engine/text.h"

namespace engine {

Text::Text(std::shared_ptr<FontLibrary> fonts, TextOptions options)
    : m_fonts(std::move(fonts)), m_options(std::move(options)) {}

void Text::relayout() {
    m_layout.reset();
    contentChanged();
}

void Text::setText(std::string text) {
    if (text == m_options.text) return;
    m_options.text = std::move(text);
    relayout();
}

void Text::setFont(std::string font) {
    if (font == m_options.font) return;
    m_options.font = std::move(font);
    relayout();
}

void Text::setSize(double size) {
    if (size == m_options.size) return;
    m_options.size = size;
    relayout();
}

void Text::setWrapWidth(double width) {
    if (width == m_options.wrapWidth) return;
    m_options.wrapWidth = width;
    relayout();
}

void Text::setAlign(TextAlign align) {
    if (align == m_options.align) return;
    m_options.align = align;
    relayout();
}

void Text::setColor(Color color) {
    m_options.color = color;
    changed();
}

const TextLayout& Text::layout() const {
    // The generation is compared as well, since the library can move on while no option here
    // changes. The returned reference holds until a setter drops the layout or a new generation
    // replaces it.
    if (!m_layout || m_layoutGeneration != m_fonts->generation()) {
        m_layout = m_fonts->layout(styleAt(m_options.size), m_options.text);
        m_layoutGeneration = m_fonts->generation();
    }
    return *m_layout;
}

SurfacePtr Text::rasterize() const {
    return m_fonts->rasterize(styleAt(m_options.size), m_options.text);
}

double Text::width() const { return m_options.wrapWidth > 0 ? m_options.wrapWidth : layout().width; }

double Text::height() const { return layout().height; }

}  // namespace engine
