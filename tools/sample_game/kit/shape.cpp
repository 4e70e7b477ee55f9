/*
 * Builds outlines as lists of closed contours made of straight pieces, in coordinates with y
 * running down. Curves and glyphs are broken into points when a shape is made, so moving, scaling,
 * turning and slanting only map points and return a new shape. Direction matters where contours
 * overlap: one that runs against its surroundings cuts a hole when the shape is filled.
 */
#include "sample_game/kit/shape.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>

#include "client/platform/d3d/vector_math.h"
#include "os/fonts.h"
#include "os/text.h"

namespace vantorel::sample {
namespace {

void appendArc(Shape::Contour& contour, Point centre, float radius, float from, float to) {
    // Enough steps to stay within a twentieth of a pixel of the true curve.
    const int steps = 2 + static_cast<int>(std::abs(to - from) * std::sqrt(std::abs(radius)) * 1.6f);
    for (int i = 0; i <= steps; ++i)
        contour.push_back(polar(centre, radius, std::lerp(from, to, float(i) / float(steps))));
}

stbtt_fontinfo openFont(std::span<const uint8_t> file) {
    stbtt_fontinfo font{};
    // The font info keeps pointing into `file`, so those bytes must outlive it.
    if (!stbtt_InitFont(&font, file.data(), 0))
        throw std::runtime_error("unreadable embedded font");
    return font;
}

const stbtt_fontinfo& faceOf(Font font) {
    // Both fonts are opened on the first call, whichever is asked for, and kept from then on.
    static const stbtt_fontinfo regular = openFont(os::liberationSans());
    static const stbtt_fontinfo bold = openFont(os::dejaVuSansBold());
    return font == Font::Bold ? bold : regular;
}

void appendGlyph(std::vector<Shape::Contour>& contours, const stbtt_fontinfo& face, int code, Point origin,
                 float scale) {
    constexpr int curveSteps = 6;
    // Font outlines have y up, hence the minus.
    const auto place = [&](float x, float y) { return origin + Point{x, -y} * scale; };

    stbtt_vertex* vertices = nullptr;
    const auto count = static_cast<size_t>(stbtt_GetCodepointShape(&face, code, &vertices));
    for (const stbtt_vertex& vertex : std::span(vertices, count)) {
        // Each glyph contour opens with a move, so contours.back() belongs to this glyph. A space
        // has no vertices and adds nothing.
        if (vertex.type == STBTT_vmove)
            contours.emplace_back();
        Shape::Contour& contour = contours.back();
        const Point end = place(vertex.x, vertex.y);
        if (vertex.type == STBTT_vcurve) {
            const Point start = contour.back();
            const Point control = place(vertex.cx, vertex.cy);
            // Only the points between the ends: the start is already there and the end follows
            // below. At i = 3 the weights are 0.25, 0.5 and 0.25.
            for (int i = 1; i < curveSteps; ++i) {
                const float t = float(i) / curveSteps;
                const float s = 1 - t;
                contour.push_back(start * (s * s) + control * (2 * s * t) + end * (t * t));
            }
        }
        contour.push_back(end);
    }
    // The vertex array was allocated by the library and is the caller's to release.
    stbtt_FreeShape(&face, vertices);
}

}  // namespace

float length(Point p) {
    return std::sqrt(dot(p, p));
}

// With y down, growing angles run clockwise on screen: 0 points right and pi / 2 down.
Point polar(Point centre, float radius, float angle) {
    return centre + Point{std::cos(angle), std::sin(angle)} * radius;
}

Shape Shape::polygon(Contour points) {
    Shape shape;
    shape.contours_.push_back(std::move(points));
    return shape;
}

Shape Shape::rectangle(Box box) {
    return polygon({box.at(0, 0), box.at(1, 0), box.at(1, 1), box.at(0, 1)});
}

Shape Shape::roundedRectangle(Box box, float radius) {
    // A larger radius would make the corners overlap. A 40 by 10 box asked for radius 8 gets 5, so
    // its short ends become half circles.
    radius = std::min({radius, box.width / 2, box.height / 2});
    const Box centres = box.inset(radius);
    Contour contour;
    // The arcs follow one another clockwise from the bottom right; the straight sides arise from
    // joining the end of one to the start of the next.
    appendArc(contour, centres.at(1, 1), radius, 0, pi / 2);
    appendArc(contour, centres.at(0, 1), radius, pi / 2, pi);
    appendArc(contour, centres.at(0, 0), radius, pi, 3 * pi / 2);
    appendArc(contour, centres.at(1, 0), radius, 3 * pi / 2, 2 * pi);
    return polygon(std::move(contour));
}

Shape Shape::circle(Point centre, float radius) {
    Contour contour;
    appendArc(contour, centre, radius, 0, 2 * pi);
    return polygon(std::move(contour));
}

Shape Shape::ellipse(Box box) {
    // Starting from the longer side gives enough steps for the flatter curve too. A 40 by 10 box
    // scales a circle of diameter 40 by 1 and 0.25. The minimum of 1 prevents a division by zero
    // for an empty box.
    const float diameter = std::max({box.width, box.height, 1.0f});
    return circle(box.centre(), diameter / 2)
        .scaled(box.centre(), box.width / diameter, box.height / diameter);
}

Shape Shape::ring(Point centre, float innerRadius, float outerRadius) {
    Shape shape = circle(centre, outerRadius);
    // Runs backwards, so that its winding cancels that of the outer circle and leaves the middle
    // empty.
    appendArc(shape.contours_.emplace_back(), centre, innerRadius, 2 * pi, 0);
    return shape;
}

Shape Shape::arc(Point centre, float innerRadius, float outerRadius, float from, float to) {
    Contour contour;
    appendArc(contour, centre, outerRadius, from, to);
    // Back along the inner radius, which closes the band with a straight edge at each end.
    appendArc(contour, centre, innerRadius, to, from);
    return polygon(std::move(contour));
}

Shape Shape::star(Point centre, float innerRadius, float outerRadius, int tips) {
    Contour contour;
    for (int i = 0; i < 2 * tips; ++i) {
        // The quarter turn puts the first tip at the top. Five tips give ten points, 36 degrees
        // apart, with the outer ones at even i.
        const float angle = pi * float(i) / float(tips) - pi / 2;
        contour.push_back(polar(centre, i % 2 ? innerRadius : outerRadius, angle));
    }
    return polygon(std::move(contour));
}

Shape Shape::text(std::string_view text, float size, Font font) {
    const stbtt_fontinfo& face = faceOf(font);
    const float scale = stbtt_ScaleForPixelHeight(&face, size);
    int capitalHeight = 0;
    stbtt_GetCodepointBox(&face, 'H', nullptr, nullptr, nullptr, &capitalHeight);

    Shape shape;
    // The baseline lies half a capital's height below 0, which centres capitals on y = 0. If they
    // are 14 high, it is at 7.
    Point pen{0, float(capitalHeight) * scale / 2};
    for (int previous = 0; !text.empty();) {
        // Takes the character off the front of `text`, which is what ends the loop.
        const int code = int(takeCharacter(text));
        int advance = 0;
        stbtt_GetCodepointHMetrics(&face, code, &advance, nullptr);
        // Kerning shifts this glyph relative to the one before, so it must be applied before
        // drawing; the advance comes after.
        pen.x += float(stbtt_GetCodepointKernAdvance(&face, previous, code)) * scale;
        appendGlyph(shape.contours_, face, code, pen, scale);
        pen.x += float(advance) * scale;
        previous = code;
    }
    return shape;
}

template <class Transform>
Shape Shape::transformed(Transform transform) const {
    Shape result = *this;
    for (Contour& contour : result.contours_)
        std::ranges::transform(contour, contour.begin(), transform);
    return result;
}

Shape Shape::moved(Point by) const {
    return transformed([=](Point p) { return p + by; });
}

// `about` stays where it is. A negative factor mirrors, reversing all contours alike, so holes
// remain holes.
Shape Shape::scaled(Point about, float factorX, float factorY) const {
    return transformed([=](Point p) {
        return about + Point{(p.x - about.x) * factorX, (p.y - about.y) * factorY};
    });
}

Shape Shape::rotated(Point about, float angle) const {
    // `right` and `down` are where the two unit axes end up. A quarter turn makes them (0, 1) and
    // (-1, 0), so a point right of `about` moves below it.
    const Point right = polar({}, 1, angle);
    const Point down{-right.y, right.x};
    return transformed([=](Point p) { return about + right * (p.x - about.x) + down * (p.y - about.y); });
}

Shape Shape::slanted(Point about, float slope) const {
    // Points level with `about` stay. With slope 0.2, a point 10 above it moves 2 to the right.
    return transformed([=](Point p) { return Point{p.x + (about.y - p.y) * slope, p.y}; });
}

Box Shape::bounds() const {
    constexpr float huge = std::numeric_limits<float>::max();
    Point low{huge, huge};
    Point high{-huge, -huge};
    for (const Contour& contour : contours_) {
        for (Point p : contour) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
    }
    // Without points, low is still above high, and the result is a default Box.
    return low.x > high.x ? Box{} : Box{low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace vantorel::sample
