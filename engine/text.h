#pragma once
// A text object: UTF-8 text in a font file at a size, optionally wrapped to a width and aligned.
//
// With a wrap width the object's box is that wide (lines are aligned within it); without one it
// is as wide as the text. Its height is the laid-out height (one line for the empty text). The
// layout is computed lazily and again after any change of text, font, size, wrap width or
// alignment; the colour is applied when drawing and costs no new layout. Measuring does not
// rasterise: the picture is made only when the text is drawn.

#include "engine/color.h"
#include "engine/display_object.h"
#include "engine/font_library.h"

#include <memory>
#include <string>

namespace engine {

// TextOptions("Ciao", "Roboto-Regular.ttf", 22).wrap(300).aligned(TextAlign::Center).colored(c)
struct TextOptions {
    std::string text;
    std::string font;       // empty: the default font
    double size = 14;
    double wrapWidth = 0;   // 0: one line per line break
    TextAlign align = TextAlign::Left;
    Color color{1, 1, 1, 1};

    TextOptions() = default;
    TextOptions(std::string t, std::string f, double s) : text(std::move(t)), font(std::move(f)), size(s) {}
    TextOptions& wrap(double width) { wrapWidth = width; return *this; }
    TextOptions& aligned(TextAlign a) { align = a; return *this; }
    TextOptions& colored(Color c) { color = c; return *this; }
};

class Text : public DisplayObject {
public:
    Text(std::shared_ptr<FontLibrary> fonts, TextOptions options);
    ObjectKind kind() const override { return ObjectKind::Text; }

    const std::string& text() const { return m_options.text; }
    void setText(std::string text);
    const std::string& font() const { return m_options.font; }
    void setFont(std::string font);
    double size() const { return m_options.size; }
    void setSize(double size);
    double wrapWidth() const { return m_options.wrapWidth; }
    void setWrapWidth(double width);
    TextAlign align() const { return m_options.align; }
    void setAlign(TextAlign align);
    const Color& color() const { return m_options.color; }
    void setColor(Color color);

    double width() const override;
    double height() const override;
    // The laid-out text's own width (at most the wrap width).
    double measuredWidth() const { return layout().width; }
    // Measured only: laying out never rasterises.
    const TextLayout& layout() const;
    // The text's picture, made when it is drawn.
    SurfacePtr rasterize() const;
    // The library it is measured and drawn with, and its style at `size`.
    FontLibrary& fontLibrary() const { return *m_fonts; }
    TextStyle styleAt(double size) const { return TextStyle{m_options.font, size, m_options.wrapWidth, m_options.align}; }

private:
    void relayout();

    std::shared_ptr<FontLibrary> m_fonts;
    TextOptions m_options;
    mutable std::shared_ptr<const TextLayout> m_layout;
    mutable std::uint64_t m_layoutGeneration = 0;
};

}  // namespace engine
