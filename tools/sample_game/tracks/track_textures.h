#pragma once

#include "sample_game/kit/canvas.h"
#include "sample_game/tracks/designs.h"

#include <map>

namespace vantorel::sample {

/// By file name.
using TextureSet = std::map<std::string, Canvas, std::less<>>;

/// Every texture that a track's meshes can name.
TextureSet drawTrackTextures(const TrackDesign& design);

}  // namespace vantorel::sample
