#pragma once

#include "client/host/image.h"
#include "client/state/garage.h"

namespace vantorel {

// These render into textures, so they are called outside the frame's scene.
void renderCarPreviews(Garage& garage);
/// Into the card being rendered: the mesh from where its camera stands. Nothing for a mesh without a camera.
void drawPreviewMesh(Garage& garage, int32_t mesh);
void drawRacerPreviews(Lobby& lobby);
void drawCharacterPreview(Lobby& lobby);
void renderPreviews(Lobby& lobby);

/// The cards' meshes count from 1.
inline constexpr int32_t lastCardMesh = 114;

/// Where the camera stands for a card's mesh: on the z axis, looking at a point over the origin.
struct CardCamera {
    float distance;  ///< 0 for a mesh that is never drawn.
    float targetHeight = 0;
};
CardCamera cardCamera(int32_t mesh);

void describePreviews(ImageBuilder& image);

/// Loads the cards' meshes, "./Media/Character/Texture/%d.x".
void loadEffectsGarage(Garage& garage);
/// Releases their buffers, before the device is reset.
void setupEffects(Garage& garage);

}  // namespace vantorel
