#pragma once
// Plain 2D value types in content units: points, axis-aligned boxes and affine transforms.
// Rotation is in degrees, clockwise on screen (y grows downwards), as the display tree uses it.

#include <algorithm>
#include <cmath>

namespace engine {

struct Point {
    double x = 0, y = 0;
};

struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;

    double width() const { return right - left; }
    double height() const { return bottom - top; }
    Point center() const { return {(left + right) / 2, (top + bottom) / 2}; }
    bool empty() const { return !(right > left && bottom > top); }
    bool contains(Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
    bool intersects(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    Box united(const Box& o) const {
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    static Box fromSize(double x, double y, double w, double h) { return {x, y, x + w, y + h}; }
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    double determinant() const { return a * d - b * c; }
    bool operator==(const Affine&) const = default;
    // A singular transform (a zero scale) maps nothing back; callers treat it as "no hit".
    bool invertible() const { return std::abs(determinant()) > 1e-12; }
    Affine inverse() const {
        const double det = determinant();
        if (std::abs(det) <= 1e-12) return {0, 0, 0, 0, 0, 0};
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Bounding box of a box after this transform.
    Box map(const Box& box) const {
        const Point p[4] = {apply({box.left, box.top}), apply({box.right, box.top}),
                            apply({box.left, box.bottom}), apply({box.right, box.bottom})};
        Box r{p[0].x, p[0].y, p[0].x, p[0].y};
        for (const auto& q : p) r = r.united({q.x, q.y, q.x, q.y});
        return r;
    }

    static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine rotate(double degrees) {
        const double r = degrees * M_PI / 180.0;
        const double cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
};

}  // namespace engine
