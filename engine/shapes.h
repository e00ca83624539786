#pragma once
// Vector shapes: rectangles, rounded rectangles, circles and lines. Each has a fill (white by
// default; lines have none) and an optional stroke centred on its outline. The renderer
// rasterises a shape once, with anti-aliased edges, and reuses that picture until the shape's
// size, fill or stroke changes.

#include "engine/display_object.h"
#include "engine/fill.h"

#include <vector>

namespace engine {

class Shape : public DisplayObject {
public:
    const Fill& fill() const { return m_fill; }
    void setFill(Fill fill);
    void setFillColor(Color color) { setFill(Fill::solid(color)); }

    double strokeWidth() const { return m_strokeWidth; }
    const Color& strokeColor() const { return m_strokeColor; }
    void setStroke(double width, Color color);

protected:
    explicit Shape(Fill fill) : m_fill(std::move(fill)) {}

private:
    Fill m_fill;
    double m_strokeWidth = 0;
    Color m_strokeColor{1, 1, 1, 1};
};

class Rect : public Shape {
public:
    Rect(double width, double height) : Shape(Fill::solid({1, 1, 1, 1})), m_w(width), m_h(height) {}
    ObjectKind kind() const override { return ObjectKind::Rect; }
    double width() const override { return m_w; }
    double height() const override { return m_h; }
    void setSize(double width, double height);

private:
    double m_w, m_h;
};

class RoundedRect : public Shape {
public:
    RoundedRect(double width, double height, double cornerRadius)
        : Shape(Fill::solid({1, 1, 1, 1})), m_w(width), m_h(height), m_radius(cornerRadius) {}
    ObjectKind kind() const override { return ObjectKind::RoundedRect; }
    double width() const override { return m_w; }
    double height() const override { return m_h; }
    double cornerRadius() const { return m_radius; }
    void setSize(double width, double height);
    void setCornerRadius(double radius);

private:
    double m_w, m_h, m_radius;
};

class Circle : public Shape {
public:
    explicit Circle(double radius) : Shape(Fill::solid({1, 1, 1, 1})), m_radius(radius) {}
    ObjectKind kind() const override { return ObjectKind::Circle; }
    double width() const override { return 2 * m_radius; }
    double height() const override { return 2 * m_radius; }
    double radius() const { return m_radius; }
    void setRadius(double radius);
    bool hitsLocal(Point local) const override;

private:
    double m_radius;
};

// A polyline through points given relative to the line's position; drawn with its stroke
// (width 1, white by default). Its box is the points' bounding box; the anchor does not move it.
class Line : public Shape {
public:
    Line(Point from, Point to);
    ObjectKind kind() const override { return ObjectKind::Line; }
    double width() const override { return pointsBox().width(); }
    double height() const override { return pointsBox().height(); }
    Box localBox() const override { return pointsBox(); }
    const std::vector<Point>& points() const { return m_points; }
    void append(Point p);

private:
    Box pointsBox() const;
    std::vector<Point> m_points;
};

}  // namespace engine
