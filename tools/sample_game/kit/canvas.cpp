/*
 * Paints shapes, lines, text and other pictures onto a grid of float pixels. Most drawing takes
 * one path: a shape or stroke becomes coverage in a Mask, paintThrough() asks the Paint for a
 * colour at each covered pixel's centre, and composite() blends it in. Text is built from
 * shadow(), outline() and fill(), and the scaling blit() is a fill whose paint samples the source.
 * Only noise() and the unscaled blit() go to the pixels without a mask. Results depend on the
 * order of calls, as each one blends with what is already there.
 */
#include "sample_game/kit/canvas.h"

#include <algorithm>
#include <cmath>

#include "sample_game/kit/mask.h"

namespace vantorel::sample {
namespace {

/// Less than this does not show in an 8-bit channel.
constexpr float invisible = 1.0f / 1024;

Point centreOf(int x, int y) {
    return {float(x) + 0.5f, float(y) + 0.5f};
}

// Colours are not premultiplied, so Over weighs the source by its share of the combined alpha.
// Half-opaque paint on a half-opaque pixel gives alpha 0.75 and takes two thirds of its colour
// from the paint; on a clear pixel it takes all. The early return also keeps `combined` above zero
// for the division.
void composite(Color& target, Color source, float coverage, Blend blend) {
    const float alpha = std::min(source.a * coverage, 1.0f);
    if (alpha < invisible)
        return;
    switch (blend) {
    case Blend::Over: {
        const float combined = alpha + target.a * (1 - alpha);
        target = mix(target, source, alpha / combined).withAlpha(combined);
        break;
    }
    case Blend::Atop: target = mix(target, source, alpha).withAlpha(target.a); break;
    case Blend::Erase: target.a *= 1 - alpha; break;
    }
}

float latticeValue(int x, int y, uint32_t seed, int period) {
    // The remainder of a negative number is negative in C++, so the period is added and the
    // remainder taken again: -1 with period 4 becomes 3. This lets noise repeat across zero.
    const auto wrap = [=](int value) { return uint32_t((value % period + period) % period); };
    uint32_t hash = wrap(x) * 0x8da6b343u ^ wrap(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    hash = (hash ^ hash >> 15) * 0x2c1b3c6du;
    hash = (hash ^ hash >> 12) * 0x297a2d39u;
    // The upper 24 bits fit a float exactly, so the result stays below 1.
    return float(hash >> 8) / float(1 << 24);
}

Shape layOutLine(std::string_view line, Point anchor, const TextStyle& style) {
    Shape shape = Shape::text(line, style.size, style.font).slanted({}, style.slant);
    if (const float width = shape.bounds().width; style.maxWidth > 0 && width > style.maxWidth)
        shape = shape.scaled({}, style.maxWidth / width, 1);
    const float share = style.align == Align::Left ? 0.0f : style.align == Align::Centre ? 0.5f : 1.0f;
    return shape.moved(anchor - Point{shape.bounds().at(share, 0).x, 0});
}

}  // namespace

Color colorAt(const Gradient& gradient, float position) {
    // Finds the first stop beyond the position; outside the stops the end colours go on. Since
    // `next` lies strictly beyond and `last` does not, the divisor below is above zero even where
    // two stops share a position, which gives a hard edge. The gradient must have at least one
    // stop.
    const auto next = std::ranges::upper_bound(gradient, position, {}, &ColorStop::position);
    if (next == gradient.begin())
        return gradient.front().color;
    if (next == gradient.end())
        return gradient.back().color;
    const ColorStop& last = next[-1];
    return mix(last.color, next->color, (position - last.position) / (next->position - last.position));
}

float smoothNoise(Point p, uint32_t seed, int period) {
    // The curve is level at 0 and 1, so no creases show along the lattice lines.
    const auto ease = [](float t) { return t * t * (3 - 2 * t); };
    const int x = int(std::floor(p.x));
    const int y = int(std::floor(p.y));
    const float across = ease(p.x - float(x));
    const auto along = [&](int row) {
        return std::lerp(latticeValue(x, row, seed, period), latticeValue(x + 1, row, seed, period), across);
    };
    return std::lerp(along(y), along(y + 1), ease(p.y - float(y)));
}

float cloudNoise(Point p, uint32_t seed, int period) {
    float sum = 0;
    for (int scale : {1, 2, 4, 8})
        sum += smoothNoise(p * float(scale), seed + uint32_t(scale), period * scale) / float(scale);
    return sum / 1.875f;
}

Paint Paint::shader(std::function<Color(Point)> function) {
    // The colour is only a filler, since at() prefers the function.
    Paint paint(transparent);
    paint.function_ = std::move(function);
    return paint;
}

Paint Paint::linear(Point from, Point to, Gradient gradient) {
    // Dividing by the squared length makes the dot product 0 at `from` and 1 at `to`: for a run
    // from x 0 to 16, x 4 gives 4 * 16 / 256 = 0.25. The two points must differ.
    const Point axis = (to - from) * (1 / dot(to - from, to - from));
    return shader([=, stops = std::move(gradient)](Point p) { return colorAt(stops, dot(p - from, axis)); });
}

Paint Paint::radial(Point centre, float radius, Gradient gradient) {
    return shader(
        [=, stops = std::move(gradient)](Point p) { return colorAt(stops, length(p - centre) / radius); });
}

Paint Paint::vertical(Box box, Color top, Color bottom) {
    return linear(box.at(0, 0), box.at(0, 1), {{0, top}, {1, bottom}});
}

Paint Paint::horizontal(Box box, Color left, Color right) {
    return linear(box.at(0, 0), box.at(1, 0), {{0, left}, {1, right}});
}

Canvas::Canvas(int width, int height, Color background)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), background) {}

void Canvas::paintThrough(const Mask& mask, const Paint& paint, Blend blend) {
    // A mask may reach beyond the canvas, as shadow() makes it do, so the loops are cut to the
    // pixels that exist.
    for (int y = std::max(mask.top(), 0); y < std::min(mask.bottom(), height_); ++y)
        for (int x = std::max(mask.left(), 0); x < std::min(mask.right(), width_); ++x)
            if (const float coverage = mask.at(x, y); coverage > invisible)
                composite(pixel(x, y), paint.at(centreOf(x, y)), coverage, blend);
}

void Canvas::fill(const Paint& paint, Blend blend) {
    fill(Shape::rectangle(box()), paint, blend);
}

void Canvas::fill(const Shape& shape, const Paint& paint, Blend blend) {
    Mask mask(shape.bounds(), box());
    mask.fill(shape);
    paintThrough(mask, paint, blend);
}

void Canvas::outline(const Shape& shape, float width, const Paint& paint) {
    // A negative inset enlarges the box. Without it the outer half of the stroke and its soft edge
    // would be cut off.
    Mask mask(shape.bounds().inset(-width - 1), box());
    for (const Shape::Contour& contour : shape.contours())
        mask.stroke(contour, width, true);
    paintThrough(mask, paint);
}

void Canvas::shadow(const Shape& shape, float blur, Point offset, Color color) {
    const Shape cast = shape.moved(offset);
    const float margin = blur + 3;
    // The canvas box grows by the margin too, so that a part of the shape just off the canvas
    // still blurs into view.
    Mask mask(cast.bounds().inset(-margin), box().inset(-margin));
    mask.fill(cast);
    mask.blur(blur);
    paintThrough(mask, color);
}

void Canvas::line(Point from, Point to, float width, const Paint& paint) {
    polyline({from, to}, width, paint);
}

void Canvas::polyline(const std::vector<Point>& points, float width, const Paint& paint, bool closed) {
    // The polygon serves only to find the bounds of the points.
    Mask mask(Shape::polygon(points).bounds().inset(-width - 1), box());
    mask.stroke(points, width, closed);
    paintThrough(mask, paint);
}

void Canvas::text(std::string_view text, Point anchor, const TextStyle& style) {
    // Moves up half a line for each line break: three lines of size 20 start 20 above the anchor,
    // and the middle one lies on it.
    anchor.y -= float(std::ranges::count(text, '\n')) * style.size / 2;
    for (size_t start = 0; start < text.size(); anchor.y += style.size) {
        // Without a further break find() returns npos, which is cut to the text's length; `start`
        // then passes the end and the loop stops.
        const size_t end = std::min(text.find('\n', start), text.size());
        const Shape letters = layOutLine(text.substr(start, end - start), anchor, style);
        if (style.shadowBlur > 0)
            shadow(letters, style.shadowBlur, {0, style.outlineWidth + style.shadowBlur / 2},
                   black.withAlpha(0.6f));
        if (style.outlineWidth > 0)
            outline(letters, 2 * style.outlineWidth, style.outlineColor);
        fill(letters, style.paint);
        start = end + 1;
    }
}

void Canvas::noise(float amount, int cells, uint32_t seed) {
    // The canvas is `cells` noise units wide, and the same number is the period, so the left and
    // right edges meet.
    const float scale = float(cells) / float(width_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            pixel(x, y) =
                pixel(x, y).darker(amount * (1 - 2 * cloudNoise(centreOf(x, y) * scale, seed, cells)));
}

void Canvas::blit(const Canvas& source, int x, int y, float opacity) {
    for (int row = std::max(y, 0); row < std::min(y + source.height_, height_); ++row)
        for (int column = std::max(x, 0); column < std::min(x + source.width_, width_); ++column)
            composite(pixel(column, row), source.pixel(column - x, row - y), opacity, Blend::Over);
}

void Canvas::blit(const Canvas& source, Box target, float opacity) {
    // Source pixels for each target pixel. Shrinking 32 pixels to 10 gives 3.2, and so a window of
    // 3.2 pixels; enlarging 32 to 64 gives 0.5, and the window stays at 1.
    const Point scale{float(source.width_) / target.width, float(source.height_) / target.height};
    // A window of at least one source pixel averages when shrinking and blends when enlarging.
    const Point window{std::max(scale.x, 1.0f), std::max(scale.y, 1.0f)};
    fill(Shape::rectangle(target), Paint::shader([&](Point p) {
             const Color color =
                 source.average({(p.x - target.x) * scale.x - window.x / 2,
                                 (p.y - target.y) * scale.y - window.y / 2, window.x, window.y});
             return color.withAlpha(color.a * opacity);
         }));
}

Color Canvas::average(Box area) const {
    const auto overlap = [](int cell, float from, float to) {
        return std::min(float(cell + 1), to) - std::max(float(cell), from);
    };
    Color sum;
    for (int y = int(std::floor(area.y)); float(y) < area.bottom(); ++y) {
        for (int x = int(std::floor(area.x)); float(x) < area.right(); ++x) {
            // Cells beyond the border repeat the nearest edge pixel, since a window at the rim can
            // reach outside.
            const Color color = pixel(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1));
            // Colour counts by alpha as well as by overlap, so clear pixels do not darken the
            // edges of a scaled picture. `sum.a` gathers the weights: dividing the colour by it
            // undoes the weighting, and dividing it by the area gives the mean alpha.
            const float weight =
                color.a * overlap(x, area.x, area.right()) * overlap(y, area.y, area.bottom());
            sum = {sum.r + color.r * weight, sum.g + color.g * weight, sum.b + color.b * weight,
                   sum.a + weight};
        }
    }
    if (sum.a < invisible)
        return transparent;
    return {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / (area.width * area.height)};
}

}  // namespace vantorel::sample
