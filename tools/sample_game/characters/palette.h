#pragma once

#include "client/platform/d3d/d3dx_math.h"
#include "sample_game/kit/canvas.h"

namespace vantorel::sample {

enum class Pigment {
    White,
    Cream,
    Silver,
    Steel,
    Charcoal,
    Ink,
    Red,
    Orange,
    Yellow,
    Lime,
    Green,
    Teal,
    Sky,
    Blue,
    Navy,
    Violet,
    Pink,
    Blush,
    Brown,
};

/// A main colour and the one that trims it.
struct Livery {
    Pigment main, trim;
};

/// Characters are drawn unlit, so their one texture holds the light: a row for each paint, running
/// from shade to sun.
Canvas paletteTexture();

/// Where in the palette texture a surface of this paint and direction finds its colour.
Vec2 paletteCoordinates(Pigment paint, Vec3 normal);

}  // namespace vantorel::sample
