#include "engine/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// Colours inside the rasteriser are premultiplied, so blends of transparent colours stay clean.
struct Premul {
    double r = 0, g = 0, b = 0, a = 0;
};

Premul premul(const Color& c) {
    const double a = std::clamp(c.a, 0.0, 1.0);
    return {c.r * a, c.g * a, c.b * a, a};
}
Premul mix(const Premul& x, const Premul& y, double t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
Premul scaled(const Premul& x, double k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
Premul plus(const Premul& x, const Premul& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }

std::uint32_t toPixel(const Premul& p) {
    if (p.a <= 0) return 0;
    const double a = std::min(1.0, p.a);
    const auto c = [a](double v) { return static_cast<std::uint32_t>(toByte(v / a)); };
    return (static_cast<std::uint32_t>(toByte(a)) << 24) | (c(p.r) << 16) | (c(p.g) << 8) | c(p.b);
}

Premul texel(const SDL_Surface& s, int x, int y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch);
    const std::uint32_t v = row[x];
    const double a = ((v >> 24) & 0xff) / 255.0;
    return {((v >> 16) & 0xff) / 255.0 * a, ((v >> 8) & 0xff) / 255.0 * a, (v & 0xff) / 255.0 * a, a};
}

double smoothstep(double e0, double e1, double x) {
    if (e1 <= e0) return x < e0 ? 0 : 1;
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Paints the fill at a point given as fractions (u, v) of the shape's box and its local offset.
// Images are scaled once to the size they are painted at (the box, or one tile) and then read
// pixel by pixel, which keeps a full-screen pattern cheap to make.
class FillPainter {
public:
    FillPainter(const Fill& fill, const Box& box, double scale, ImageLibrary& images)
        : m_fill(fill), m_box(box), m_scale(scale) {
        const ImageFill* i = fill.asImage();
        if (!i) return;
        SurfacePtr image = images.load(i->path);
        if (!image) return;
        const bool tiled = i->repeat && i->tileWidth > 0 && i->tileHeight > 0;
        const int w = std::max(1, static_cast<int>(std::lround((tiled ? i->tileWidth : box.width()) * scale)));
        const int h = std::max(1, static_cast<int>(std::lround((tiled ? i->tileHeight : box.height()) * scale)));
        m_image = newArgbSurface(w, h);
        if (m_image && SDL_SoftStretchLinear(image.get(), nullptr, m_image.get(), nullptr) != 0) m_image.reset();
        if (tiled) {
            m_phaseX = i->phaseX * w;
            m_phaseY = i->phaseY * h;
        }
        m_tiled = tiled;
    }
    bool empty() const { return m_fill.isNone() || (m_fill.asImage() && !m_image); }

    // Paints pixels [i0, i1) of a row wholly inside the shape: the same colours as at(), made
    // without the per-pixel blending, since that loop is what a full-screen fill costs.
    void paintRow(std::uint32_t* row, int i0, int i1, double ly, const Box& raster) const {
        const double v = m_box.height() > 0 ? (ly - m_box.top) / m_box.height() : 0;
        if (const auto* sf = m_fill.asSolid()) {
            std::fill(row + i0, row + i1, toPixel(premul(sf->color)));
        } else if (const auto* l = m_fill.asLinear()) {
            std::fill(row + i0, row + i1, toPixel(mix(premul(l->top), premul(l->bottom), std::clamp(v, 0.0, 1.0))));
        } else if (const auto* r = m_fill.asRadial()) {
            const std::vector<std::uint32_t>& lut = radialLut(*r);
            const double dy = v - r->centerY;
            const double du = m_box.width() > 0 ? 1 / (m_box.width() * m_scale) : 0;
            const double u0 = m_box.width() > 0 ? (raster.left - m_box.left) / m_box.width() : 0;
            // Single precision is ample for an index into a table of steps.
            const float dy2 = static_cast<float>(dy * dy);
            const float x0 = static_cast<float>((u0 + 0.5 * du - r->centerX) * r->aspectRatio);
            const float dx = static_cast<float>(du * r->aspectRatio);
            const float inner = static_cast<float>(r->innerRadius);
            const float span = static_cast<float>(r->outerRadius - r->innerRadius);
            if (span <= 0) {
                for (int i = i0; i < i1; ++i) {
                    const float x = x0 + static_cast<float>(i) * dx;
                    row[i] = lut[std::sqrt(x * x + dy2) < inner ? 0 : lut.size() - 1];
                }
            } else {
                // Looked up by the squared distance, which spares a square root a pixel and leaves
                // a loop of a multiply-add and a table read.
                const std::vector<std::uint32_t>& bySquare = squaredLut(*r);
                const float last = static_cast<float>(bySquare.size() - 1);
                const float perSquare = last / static_cast<float>(r->outerRadius * r->outerRadius);
                for (int i = i0; i < i1; ++i) {
                    const float x = x0 + static_cast<float>(i) * dx;
                    row[i] = bySquare[static_cast<std::size_t>(std::fmin((x * x + dy2) * perSquare + 0.5f, last))];
                }
            }
        } else if (m_image) {
            const int w = m_image->w, h = m_image->h;
            int y = static_cast<int>(std::floor((ly - m_box.top) * m_scale - (m_tiled ? m_phaseY : 0)));
            y = m_tiled ? ((y % h) + h) % h : std::clamp(y, 0, h - 1);
            const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(m_image->pixels) +
                                                                     y * m_image->pitch);
            // Straight-alpha texels are already what a wholly covered pixel gets (a clear one is 0).
            const auto copy = [](std::uint32_t texel) { return texel >> 24 ? texel : 0u; };
            const double left = (raster.left - m_box.left) * m_scale - (m_tiled ? m_phaseX : 0);
            int x = static_cast<int>(std::floor(left + i0 + 0.5));
            if (m_tiled) {
                x = ((x % w) + w) % w;
                for (int i = i0; i < i1; ++i) {
                    row[i] = copy(src[x]);
                    if (++x == w) x = 0;
                }
            } else {
                for (int i = i0; i < i1; ++i, ++x) row[i] = copy(src[std::clamp(x, 0, w - 1)]);
            }
        }
    }

    Premul at(double u, double v, double localX, double localY) const {
        if (const auto* s = m_fill.asSolid()) return premul(s->color);
        if (const auto* l = m_fill.asLinear()) return mix(premul(l->top), premul(l->bottom), std::clamp(v, 0.0, 1.0));
        if (const auto* r = m_fill.asRadial()) {
            const double dx = (u - r->centerX) * r->aspectRatio, dy = v - r->centerY;
            return mix(premul(r->inner), premul(r->outer),
                       smoothstep(r->innerRadius, r->outerRadius, std::sqrt(dx * dx + dy * dy)));
        }
        if (!m_image) return {};
        const int w = m_image->w, h = m_image->h;
        int x = static_cast<int>(std::floor((localX - m_box.left) * m_scale - (m_tiled ? m_phaseX : 0)));
        int y = static_cast<int>(std::floor((localY - m_box.top) * m_scale - (m_tiled ? m_phaseY : 0)));
        if (m_tiled) {
            x = ((x % w) + w) % w;
            y = ((y % h) + h) % h;
        } else {
            x = std::clamp(x, 0, w - 1);
            y = std::clamp(y, 0, h - 1);
        }
        return texel(*m_image, x, y);
    }

private:
    // The gradient's colours at 4096 steps of its blend: finer than a byte of any channel.
    const std::vector<std::uint32_t>& radialLut(const RadialGradient& r) const {
        if (m_lut.empty()) {
            m_lut.resize(4096);
            const Premul in = premul(r.inner), out = premul(r.outer);
            for (std::size_t k = 0; k < m_lut.size(); ++k)
                m_lut[k] = toPixel(mix(in, out, static_cast<double>(k) / static_cast<double>(m_lut.size() - 1)));
        }
        return m_lut;
    }

    // The same colours by the squared distance from the centre, up to the outer radius; finer
    // than a byte of any channel over the whole blend (its smooth start makes the coarser steps
    // near the centre invisible).
    const std::vector<std::uint32_t>& squaredLut(const RadialGradient& r) const {
        if (m_squared.empty()) {
            m_squared.resize(16384);
            const Premul in = premul(r.inner), out = premul(r.outer);
            const double outer2 = r.outerRadius * r.outerRadius, span = r.outerRadius - r.innerRadius;
            for (std::size_t k = 0; k < m_squared.size(); ++k) {
                const double d = std::sqrt(outer2 * static_cast<double>(k) / static_cast<double>(m_squared.size() - 1));
                const double t = std::clamp((d - r.innerRadius) / span, 0.0, 1.0);
                m_squared[k] = toPixel(mix(in, out, t * t * (3 - 2 * t)));
            }
        }
        return m_squared;
    }

    const Fill& m_fill;
    Box m_box;
    double m_scale;
    SurfacePtr m_image;
    bool m_tiled = false;
    double m_phaseX = 0, m_phaseY = 0;
    mutable std::vector<std::uint32_t> m_lut;
    mutable std::vector<std::uint32_t> m_squared;
};

double boxDistance(double px, double py, double hw, double hh, double radius) {
    const double qx = std::abs(px) - (hw - radius), qy = std::abs(py) - (hh - radius);
    const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - radius;
}

double segmentDistance(Point p, Point a, Point b) {
    const double vx = b.x - a.x, vy = b.y - a.y;
    const double len2 = vx * vx + vy * vy;
    const double t = len2 > 0 ? std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / len2, 0.0, 1.0) : 0;
    return std::hypot(p.x - (a.x + t * vx), p.y - (a.y + t * vy));
}

}  // namespace

Raster rasterizeShape(const Shape& shape, double s, ImageLibrary& images, RasterRows rows) {
    const Box box = shape.localBox();
    const double stroke = shape.strokeWidth();
    const double pad = stroke / 2 + 1.0 / s;  // room for the stroke's outer half and the soft edge
    const int w = std::max(1, static_cast<int>(std::ceil((box.width() + 2 * pad) * s)));
    const int h = std::max(1, static_cast<int>(std::ceil((box.height() + 2 * pad) * s)));
    Raster out;
    out.box = Box::fromSize(box.left - pad, box.top - pad, w / s, h / s);
    if (box.width() <= 0 && box.height() <= 0 && shape.kind() != ObjectKind::Line) return out;

    out.surface = newArgbSurface(w, h);
    if (!out.surface) return out;
    SDL_Surface& surf = *out.surface;

    const FillPainter fill(shape.fill(), box, s, images);
    const Premul strokeColor = premul(shape.strokeColor());
    const double cx = box.center().x, cy = box.center().y;
    const double hw = box.width() / 2, hh = box.height() / 2;
    double radius = 0;
    if (shape.kind() == ObjectKind::RoundedRect)
        radius = std::clamp(static_cast<const RoundedRect&>(shape).cornerRadius(), 0.0, std::min(hw, hh));
    if (shape.kind() == ObjectKind::Circle) radius = std::min(hw, hh);
    const std::vector<Point>* linePoints =
        shape.kind() == ObjectKind::Line ? &static_cast<const Line&>(shape).points() : nullptr;

    // The pixels a plain or rounded rectangle covers wholly: painted a row at a time; only its
    // edge and stroke pixels go through the general loop below. Rows level with a round corner are covered
    // wholly only between the corners (kx0 .. kx1).
    int ix0 = w, ix1 = w, jy0 = h, jy1 = h, kx0 = w, kx1 = w;
    const bool boxLike = shape.kind() == ObjectKind::Rect || shape.kind() == ObjectKind::RoundedRect;
    if (boxLike && !fill.empty() && rows == RasterRows::Whole) {
        // Wholly covered by the fill and clear of the stroke's inner half.
        const double margin = std::max(0.0, stroke / 2);
        const auto inside = [s, margin](double offset, double half) {
            return (std::abs(offset) - half + margin) * s <= -0.5;
        };
        ix0 = 0;
        while (ix0 < w && !inside(out.box.left + (ix0 + 0.5) / s - cx, hw)) ++ix0;
        ix1 = ix0;
        while (ix1 < w && inside(out.box.left + (ix1 + 0.5) / s - cx, hw)) ++ix1;
        jy0 = 0;
        while (jy0 < h && !inside(out.box.top + (jy0 + 0.5) / s - cy, hh)) ++jy0;
        jy1 = jy0;
        while (jy1 < h && inside(out.box.top + (jy1 + 0.5) / s - cy, hh)) ++jy1;
        // Between the corners a pixel's distance to the edge is its row's alone.
        const auto between = [&](int i) { return std::abs(out.box.left + (i + 0.5) / s - cx) <= hw - radius; };
        kx0 = ix0;
        while (kx0 < ix1 && !between(kx0)) ++kx0;
        kx1 = kx0;
        while (kx1 < ix1 && between(kx1)) ++kx1;
    }

    for (int j = 0; j < h; ++j) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surf.pixels) + j * surf.pitch);
        const double ly = out.box.top + (j + 0.5) / s;
        const bool cornerRow = radius > 0 && std::abs(ly - cy) > hh - radius;
        const int f0 = cornerRow ? kx0 : ix0, f1 = cornerRow ? kx1 : ix1;
        const bool fastRow = j >= jy0 && j < jy1 && f1 > f0;
        if (fastRow) fill.paintRow(row, f0, f1, ly, out.box);
        for (int i = 0; i < w; ++i) {
            if (fastRow && i == f0) {
                i = f1 - 1;
                continue;
            }
            const double lx = out.box.left + (i + 0.5) / s;
            Premul color;
            if (linePoints) {
                double d = 1e300;
                for (std::size_t k = 1; k < linePoints->size(); ++k)
                    d = std::min(d, segmentDistance({lx, ly}, (*linePoints)[k - 1], (*linePoints)[k]));
                color = scaled(strokeColor, std::clamp(0.5 - (d - stroke / 2) * s, 0.0, 1.0));
            } else {
                const double d = shape.kind() == ObjectKind::Circle ? std::hypot(lx - cx, ly - cy) - radius
                                                                    : boxDistance(lx - cx, ly - cy, hw, hh, radius);
                const double fc = fill.empty() ? 0 : std::clamp(0.5 - d * s, 0.0, 1.0);
                const double sc = stroke > 0 ? std::clamp(0.5 - (std::abs(d) - stroke / 2) * s, 0.0, 1.0) : 0;
                if (fc > 0) {
                    const double u = box.width() > 0 ? (lx - box.left) / box.width() : 0;
                    const double v = box.height() > 0 ? (ly - box.top) / box.height() : 0;
                    color = scaled(fill.at(u, v, lx, ly), fc * (1 - sc * strokeColor.a));
                }
                if (sc > 0) color = plus(color, scaled(strokeColor, sc));
            }
            row[i] = toPixel(color);
        }
    }
    return out;
}

}  // namespace engine
