/*
 * Rasterises shapes and lines into a grid of coverage values and blurs them. A fill first scatters
 * signed edge heights over the cells, then turns them into coverage with a running sum along each
 * row. Strokes work on finished coverage instead, raising cells to the value of the nearest line
 * piece. Blurring averages the same cells in place, so it belongs after the drawing it should
 * soften.
 */
#include "sample_game/kit/mask.h"

#include <algorithm>
#include <cmath>

namespace vantorel::sample {
namespace {

int floorOf(float value) {
    return static_cast<int>(std::floor(value));
}
int ceilOf(float value) {
    return static_cast<int>(std::ceil(value));
}

/// Replaces each of `count` cells, `step` apart, by the mean of its neighbourhood.
void boxBlur(float* cells, size_t step, int count, int reach, std::vector<float>& sums) {
    // sums[k] holds the total of the first k cells, taken before any cell is overwritten, which
    // lets the blur work in place.
    sums.assign(1, 0.0f);
    for (int i = 0; i < count; ++i)
        sums.push_back(sums.back() + cells[size_t(i) * step]);
    for (int i = 0; i < count; ++i) {
        // The window is cut at both ends but the divisor is not, so cells outside count as zero.
        // With reach 1, the cells 1, 1, 1 become 2/3, 1, 2/3.
        const float sum = sums[size_t(std::min(i + reach + 1, count))] - sums[size_t(std::max(i - reach, 0))];
        cells[size_t(i) * step] = sum / float(2 * reach + 1);
    }
}

}  // namespace

// Relies on the declaration order of the members: width_ needs left_, height_ needs top_, and
// stride() needs width_. An area from x = 2.3 to 5.1 gives left 2 and width 4; one outside the
// clip gives size 0.
Mask::Mask(Box area, Box clip)
    : left_(floorOf(std::max(area.x, clip.x))), top_(floorOf(std::max(area.y, clip.y))),
      width_(std::max(0, ceilOf(std::min(area.right(), clip.right())) - left_)),
      height_(std::max(0, ceilOf(std::min(area.bottom(), clip.bottom())) - top_)),
      cells_(stride() * size_t(height_)) {}

// Every edge leaves the change of coverage in the cells it crosses; summing along a row then
// gives each pixel's exact covered area.
void Mask::fill(const Shape& shape) {
    const Point origin{float(left_), float(top_)};
    for (const Shape::Contour& contour : shape.contours())
        for (size_t i = 0; i < contour.size(); ++i)
            addEdge(contour[i] - origin, contour[(i + 1) % contour.size()] - origin);

    for (int row = 0; row < height_; ++row) {
        float winding = 0;
        for (float& cell : std::span(cells_).subspan(index(0, row), stride())) {
            // The absolute value accepts contours of either direction, and the limit counts
            // overlaps once. Opposite contours cancel to 0, which makes holes.
            winding += cell;
            cell = std::min(std::abs(winding), 1.0f);
        }
    }
}

void Mask::addEdge(Point from, Point to) {
    const float direction = from.y < to.y ? 1.0f : -1.0f;
    if (from.y > to.y)
        std::swap(from, to);
    // A level edge changes no winding, and its slope would divide by zero.
    if (to.y - from.y < 1e-6f)
        return;
    const float slope = (to.x - from.x) / (to.y - from.y);
    // An edge from (2, 0.5) to (4, 2.5) crosses row 0 with height 0.5, row 1 with height 1 and row
    // 2 with height 0.5.
    for (int row = std::max(0, floorOf(from.y)); row < std::min(height_, ceilOf(to.y)); ++row) {
        const float upper = std::max(float(row), from.y);
        const float lower = std::min(float(row + 1), to.y);
        addCrossing(row, from.x + (upper - from.y) * slope, from.x + (lower - from.y) * slope,
                    (lower - upper) * direction);
    }
}

void Mask::addCrossing(int row, float fromX, float toX, float height) {
    const auto deposit = [&](float x, float amount) {
        // An edge left of the mask must still count, as it starts the winding of the whole row;
        // one on the right lands in the spare cells.
        x = std::clamp(x, 0.0f, float(width_));
        const int column = floorOf(x);
        const float spill = x - float(column);
        // At x = 2.25 a height of 1 leaves 0.75 in column 2 and 0.25 in column 3, so the running
        // sum reads 0.75, then 1.
        cells_[index(column, row)] += amount * (1 - spill);
        cells_[index(column + 1, row)] += amount * spill;
    };
    if (fromX > toX)
        std::swap(fromX, toX);
    if (toX - fromX < 1e-3f)
        return deposit(fromX, height);
    // Split at whole columns, because the midpoint gives the exact area only while a piece stays
    // within one column.
    for (float x = fromX; x < toX;) {
        const float next = std::min(std::floor(x) + 1, toX);
        deposit((x + next) / 2, height * (next - x) / (toX - fromX));
        x = next;
    }
}

void Mask::stroke(std::span<const Point> points, float width, bool closed) {
    // Short pieces keep the rectangle that a diagonal has to visit small.
    const float longestPiece = std::max(16.0f, 2 * width);
    const Point origin{float(left_), float(top_)};
    // An open line has no segment from the last point to the first. Adding 1 on the left, rather
    // than subtracting it from size(), keeps an empty span from wrapping around.
    for (size_t i = 0; i + (closed ? 0 : 1) < points.size(); ++i) {
        const Point start = points[i] - origin;
        const Point segment = points[(i + 1) % points.size()] - points[i];
        const int pieces = 1 + floorOf(length(segment) / longestPiece);
        const Point step = segment * (1 / float(pieces));
        for (int piece = 0; piece < pieces; ++piece)
            addCapsule(start + step * float(piece), start + step * float(piece + 1), width / 2);
    }
}

void Mask::addCapsule(Point from, Point to, float radius) {
    const float reach = radius + 0.5f;
    // A line thinner than a pixel can cover only its own width of one: 0.5 wide gives at most 0.5.
    const float fullest = std::min(2 * radius, 1.0f);
    const Point axis = to - from;
    // The lower limit lets a piece of no length come out as a dot.
    const float inverseSquare = 1 / std::max(dot(axis, axis), 1e-9f);
    const int firstColumn = std::max(0, floorOf(std::min(from.x, to.x) - reach));
    const int endColumn = std::min(width_, ceilOf(std::max(from.x, to.x) + reach));
    const int endRow = std::min(height_, ceilOf(std::max(from.y, to.y) + reach));
    for (int row = std::max(0, floorOf(std::min(from.y, to.y) - reach)); row < endRow; ++row) {
        for (int column = firstColumn; column < endColumn; ++column) {
            const Point p = Point{float(column) + 0.5f, float(row) + 0.5f} - from;
            const float along = std::clamp(dot(p, axis) * inverseSquare, 0.0f, 1.0f);
            float& cell = cells_[index(column, row)];
            // Taking the maximum keeps overlapping pieces from adding up at joints. With radius 2,
            // a pixel centre 2.2 from the axis gets 0.3.
            cell = std::max(cell, std::min(reach - length(p - axis * along), fullest));
        }
    }
}

// Three box blurs come close to a Gaussian.
void Mask::blur(float radius) {
    const int reach = ceilOf(radius / 3);
    std::vector<float> sums;
    // A reach of 0 would change nothing, and without rows there is no first cell to point at.
    for (int pass = 0; pass < 3 && reach > 0 && height_ > 0; ++pass) {
        for (int row = 0; row < height_; ++row)
            boxBlur(&cells_[index(0, row)], 1, width_, reach, sums);
        for (int column = 0; column < width_; ++column)
            boxBlur(&cells_[index(column, 0)], stride(), height_, reach, sums);
    }
}

}  // namespace vantorel::sample
