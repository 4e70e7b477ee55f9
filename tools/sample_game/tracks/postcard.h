#pragma once

#include "sample_game/tracks/course.h"
#include "sample_game/tracks/paint.h"
#include "sample_game/tracks/track_textures.h"

namespace vantorel::sample {

inline constexpr float fogStart = 7000;
inline constexpr float fogEnd = 48000;

/// A view of a track from the air above its start, for the map chooser and the results screen.
Canvas renderPostcard(const Course& course, const MeshBuilder& world, const TextureSet& textureSet,
                      const Theme& theme);

}  // namespace vantorel::sample
