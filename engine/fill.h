#pragma once
// How a shape's inside is painted. Gradient and image coordinates are fractions of the shape's own
// box (its unit square): x from the left edge, y from the top edge.
//
// - solid: one colour; its alpha is the fill's opacity.
// - linear: a vertical gradient, `top` along the top edge to `bottom` along the bottom edge.
// - radial: `inner` up to innerRadius from the centre, blending (smoothstep) into `outer` at
//   outerRadius and beyond; distances are in unit-square units, the horizontal one multiplied by
//   aspectRatio.
// - image: the image stretched over the box, or with `repeat` tiles of tileWidth x tileHeight
//   content units starting at the box's top-left corner, shifted by phaseX/phaseY tiles.

#include "engine/color.h"

#include <string>
#include <variant>

namespace engine {

struct SolidFill {
    Color color;
};

struct LinearGradient {
    Color top, bottom;
};

struct RadialGradient {
    Color inner, outer;
    double centerX = 0.5, centerY = 0.5;
    double innerRadius = 0.25, outerRadius = 0.75;
    double aspectRatio = 1;

    RadialGradient(Color in, Color out, double cx = 0.5, double cy = 0.5, double innerR = 0.25,
                   double outerR = 0.75, double aspect = 1)
        : inner(in), outer(out), centerX(cx), centerY(cy), innerRadius(innerR), outerRadius(outerR),
          aspectRatio(aspect) {}
};

struct ImageFill {
    std::string path;  // resource-relative or absolute
    bool repeat = false;
    double tileWidth = 0, tileHeight = 0;
    double phaseX = 0, phaseY = 0;
};

class Fill {
public:
    Fill() = default;  // no fill
    static Fill none() { return {}; }
    static Fill solid(Color c) { return Fill(SolidFill{c}); }
    static Fill linear(Color top, Color bottom) { return Fill(LinearGradient{top, bottom}); }
    static Fill radial(RadialGradient g) { return Fill(g); }
    static Fill image(std::string path) { return Fill(ImageFill{std::move(path)}); }
    static Fill pattern(std::string path, double tileWidth, double tileHeight, double phaseX = 0,
                        double phaseY = 0) {
        return Fill(ImageFill{std::move(path), true, tileWidth, tileHeight, phaseX, phaseY});
    }

    bool isNone() const { return std::holds_alternative<std::monostate>(m_value); }
    const SolidFill* asSolid() const { return std::get_if<SolidFill>(&m_value); }
    const LinearGradient* asLinear() const { return std::get_if<LinearGradient>(&m_value); }
    const RadialGradient* asRadial() const { return std::get_if<RadialGradient>(&m_value); }
    const ImageFill* asImage() const { return std::get_if<ImageFill>(&m_value); }

    // A text that differs whenever the painted result would.
    std::string key() const;

private:
    using Value = std::variant<std::monostate, SolidFill, LinearGradient, RadialGradient, ImageFill>;
    template <class T>
    explicit Fill(T v) : m_value(std::move(v)) {}
    Value m_value;
};

}  // namespace engine
