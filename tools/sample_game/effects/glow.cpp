/*
 * Paints pictures of light on square canvases. The painters build on paintAroundCentre, which
 * turns a pixel into an offset of -1 to 1 and asks a function for its colour. The helper ramp
 * shapes soft edges for the callers' own formulas.
 */
#include "sample_game/effects/glow.h"

#include <algorithm>

namespace vantorel::sample {

Canvas paintAroundCentre(int size, const std::function<Color(Point)>& colourAt) {
    Canvas canvas(size, size);
    const Point centre = canvas.box().centre();
    canvas.fill(Paint::shader([&](Point p) { return colourAt((p - centre) * (1 / centre.x)); }));
    return canvas;
}

Canvas radialGlow(int size, const Gradient& gradient) {
    return paintAroundCentre(size, [&](Point p) { return colorAt(gradient, length(p)); });
}

Canvas glowingRing(int size, float radius, Color color) {
    return radialGlow(size, {{radius * 0.5f, color.withAlpha(0)},
                             {radius * 0.8f, color.withAlpha(color.a * 0.35f)},
                             {radius * 0.92f, color.lighter(0.5f)},
                             {radius, color.withAlpha(0)}});
}

Canvas twinkle(int size, Color color) {
    Canvas canvas = radialGlow(size, {{0, color.withAlpha(0.8f)}, {0.75f, color.withAlpha(0)}});
    const Point centre = canvas.box().centre();
    canvas.fill(Shape::star(centre, centre.x * 0.24f, centre.x * 0.95f, 4),
                Paint::radial(centre, centre.x, {{0.1f, white}, {0.6f, color}}));
    return canvas;
}

// With from above to, the ramp falls instead: ramp(1, 0.9, 0.95) is 0.5 and ramp(1, 0.9, 1) is 0.
// The two must differ, or the division is by zero.
float ramp(float from, float to, float value) {
    const float t = std::clamp((value - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace vantorel::sample
