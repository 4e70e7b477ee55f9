#pragma once

#include "sample_game/tracks/landscape.h"

namespace vantorel::sample {

/// The drawn road: surface, markings, kerbs, barriers, bridges, pads and the jump.
void buildRoad(TrackMeshes& meshes, const Course& course, const Landscape& land, const Theme& theme);

/// What the cars touch: the ground, and walls far taller than the drawn barriers.
MeshBuilder buildCollision(const Course& course);

}  // namespace vantorel::sample
