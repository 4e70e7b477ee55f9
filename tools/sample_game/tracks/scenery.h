#pragma once

#include "sample_game/tracks/landscape.h"
#include "sample_game/tracks/noise.h"

namespace vantorel::sample {

/// Builds one prop standing on the origin.
void buildProp(TrackMeshes& meshes, Prop prop, const Theme& theme, Dice& dice);
/// How far from its centre a prop reaches at scale 1.
float reachOf(Prop prop);
void buildBalloon(MeshBuilder& mesh, Dice& dice);

/// Everything beside and above the road: the start area, signs, lamps, arches and props.
void buildScenery(TrackMeshes& meshes, const Course& course, const Landscape& land, const Theme& theme,
                  uint32_t seed);

/// A dome to be seen from its centre; the texture runs from the zenith down to the horizon.
MeshBuilder buildSkyDome();

}  // namespace vantorel::sample
