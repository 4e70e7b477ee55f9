#pragma once

#include <cstdint>
#include <string_view>

#include "sample_game/kit/mesh_builder.h"
#include "sample_game/tracks/designs.h"

namespace vantorel::sample {

inline constexpr uint32_t plainWhite = 0xffffffff;

/// The textures in every track's folder. Most are grey and take their hue from vertex colours.
namespace textures {
inline constexpr std::string_view plain = "plain.png";
inline constexpr std::string_view asphalt = "asphalt.png";
inline constexpr std::string_view ground = "ground.png";
inline constexpr std::string_view ripples = "ripples.png";
inline constexpr std::string_view checker = "checker.png";
inline constexpr std::string_view chevrons = "chevrons.png";
inline constexpr std::string_view windows = "windows.png";
inline constexpr std::string_view crowd = "crowd.png";
inline constexpr std::string_view banner = "banner.png";
inline constexpr std::string_view sky = "sky.png";
}  // namespace textures

uint32_t blend(uint32_t from, uint32_t to, float share);
/// Multiplies two colours, as light falling on a surface does.
uint32_t tint(uint32_t colour, uint32_t light);

/// The world is drawn unlit, so the sun is multiplied into the vertex colours.
void bakeSunlight(MeshBuilder& mesh, const Theme& theme);

/// The two halves of a track's drawn mesh.
struct TrackMeshes {
    MeshBuilder lit;
    MeshBuilder glowing;  ///< Lamps, signs and pads, which keep their colours in the shade.
};

}  // namespace vantorel::sample
