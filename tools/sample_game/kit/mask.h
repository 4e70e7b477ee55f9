#pragma once

#include <span>
#include <vector>

#include "sample_game/kit/shape.h"

namespace vantorel::sample {

/// How much of each pixel of a rectangle is covered, 0 to 1. Shapes reach the canvas through one.
class Mask {
public:
    /// An empty mask over the pixels of `area` that lie inside `clip`.
    Mask(Box area, Box clip);

    /// Must come before any stroke.
    void fill(const Shape& shape);
    /// A line with round ends and joints, centred on the points.
    void stroke(std::span<const Point> points, float width, bool closed);
    void blur(float radius);

    int left() const { return left_; }
    int top() const { return top_; }
    int right() const { return left_ + width_; }
    int bottom() const { return top_ + height_; }
    float at(int x, int y) const { return cells_[index(x - left_, y - top_)]; }

private:
    /// Rows have two spare cells for the edges that lie on the right border.
    size_t stride() const { return static_cast<size_t>(width_) + 2; }
    size_t index(int column, int row) const { return size_t(row) * stride() + size_t(column); }

    void addEdge(Point from, Point to);
    void addCrossing(int row, float fromX, float toX, float height);
    void addCapsule(Point from, Point to, float radius);

    int left_, top_, width_, height_;
    std::vector<float> cells_;
};

}  // namespace vantorel::sample
