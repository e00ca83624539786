/*
 * Applies changes to a shape's geometry and paint and reports them through contentChanged, so that
 * a picture rasterised from the old values is not used again.
 */
#include "engine/shapes.h"

#include <algorithm>

namespace engine {

void Shape::setFill(Fill fill) {
    if (fill.key() == m_fill.key()) return;
    m_fill = std::move(fill);
    contentChanged();
}

void Shape::setStroke(double width, Color color) {
    m_strokeWidth = std::max(0.0, width);
    m_strokeColor = color;
    contentChanged();
}

void Rect::setSize(double width, double height) {
    if (width == m_w && height == m_h) return;
    m_w = width;
    m_h = height;
    contentChanged();
}

void RoundedRect::setSize(double width, double height) {
    if (width == m_w && height == m_h) return;
    m_w = width;
    m_h = height;
    contentChanged();
}

void RoundedRect::setCornerRadius(double radius) {
    m_radius = radius;
    contentChanged();
}

void Circle::setRadius(double radius) {
    if (radius == m_radius) return;
    m_radius = radius;
    contentChanged();
}

// Measured from the centre of the box with squared distances, edge included: for radius 5, a point
// 3 across and 4 down gives 9 + 16 = 25 and hits. The stroke does not widen the target.
bool Circle::hitsLocal(Point local) const {
    const Box b = localBox();
    const Point c = b.center();
    const double dx = local.x - c.x, dy = local.y - c.y;
    return dx * dx + dy * dy <= m_radius * m_radius;
}

Line::Line(Point from, Point to) : Shape(Fill::none()), m_points{from, to} { setStroke(1, {1, 1, 1, 1}); }

void Line::append(Point p) {
    m_points.push_back(p);
    contentChanged();
}

// Starts from the first point, not from zero, so the origin is not drawn into the box. The
// constructor's two points guarantee that front() exists.
Box Line::pointsBox() const {
    Box b{m_points.front().x, m_points.front().y, m_points.front().x, m_points.front().y};
    for (const auto& p : m_points) b = b.united({p.x, p.y, p.x, p.y});
    return b;
}

}  // namespace engine
