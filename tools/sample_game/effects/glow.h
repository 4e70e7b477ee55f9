#pragma once

// Pictures of light. Most effects are added to the frame, so their alpha is their brightness.

#include "sample_game/kit/canvas.h"

namespace vantorel::sample {

/// A square picture from a function of the offset from its centre; the middle of an edge is 1 away.
Canvas paintAroundCentre(int size, const std::function<Color(Point)>& colourAt);

/// The gradient runs from the centre to the edge.
Canvas radialGlow(int size, const Gradient& gradient);
/// A ring that is sharp outside and trails off inside.
Canvas glowingRing(int size, float radius, Color color);
/// A four-pointed twinkle.
Canvas twinkle(int size, Color color);

/// 0 below `from`, 1 above `to`, and smooth between.
float ramp(float from, float to, float value);

}  // namespace vantorel::sample
