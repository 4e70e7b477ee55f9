#pragma once

#include <string_view>
#include <vector>

namespace vantorel::sample {

/// In pixels, y downwards. The centre of the top left pixel is (0.5, 0.5).
struct Point {
    float x = 0;
    float y = 0;

    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Point operator*(Point a, float factor) { return {a.x * factor, a.y * factor}; }
};

constexpr float dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}
float length(Point p);
/// The point `radius` away from `centre`; the angle is in radians, clockwise from the x axis.
Point polar(Point centre, float radius, float angle);

struct Box {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr float right() const { return x + width; }
    constexpr float bottom() const { return y + height; }
    constexpr Point centre() const { return {x + width / 2, y + height / 2}; }
    /// The point at fractions of the width and the height.
    constexpr Point at(float u, float v) const { return {x + width * u, y + height * v}; }
    constexpr Box inset(float by) const { return {x + by, y + by, width - 2 * by, height - 2 * by}; }
    constexpr Box moved(float dx, float dy) const { return {x + dx, y + dy, width, height}; }
};

enum class Font { Regular, Bold };

/// Closed contours, filled by their winding: one that runs against its neighbour cuts a hole.
class Shape {
public:
    using Contour = std::vector<Point>;

    static Shape polygon(Contour points);
    static Shape rectangle(Box box);
    static Shape roundedRectangle(Box box, float radius);
    static Shape circle(Point centre, float radius);
    static Shape ellipse(Box box);
    static Shape ring(Point centre, float innerRadius, float outerRadius);
    /// A slice of a ring between two angles; a slice of a pie when the inner radius is 0.
    static Shape arc(Point centre, float innerRadius, float outerRadius, float from, float to);
    /// One tip points straight up.
    static Shape star(Point centre, float innerRadius, float outerRadius, int tips);
    /// One line of UTF-8 text that starts at x = 0, with the middle of its capitals on y = 0.
    /// `size` is the line height in pixels.
    static Shape text(std::string_view text, float size, Font font = Font::Bold);

    Shape moved(Point by) const;
    Shape scaled(Point about, float factorX, float factorY) const;
    /// Clockwise, in radians.
    Shape rotated(Point about, float angle) const;
    /// Leans to the right above `about`, like italics.
    Shape slanted(Point about, float slope) const;

    Box bounds() const;
    const std::vector<Contour>& contours() const { return contours_; }

private:
    template <class Transform>
    Shape transformed(Transform transform) const;

    std::vector<Contour> contours_;
};

}  // namespace vantorel::sample
