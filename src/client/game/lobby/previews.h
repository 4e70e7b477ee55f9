#pragma once

#include "client/state/garage.h"

namespace vantorel {

// These render into textures, so they are called outside the frame's scene.
void renderCarPreviews(Garage& garage);
void drawRacerPreviews(Lobby& lobby);
void drawCharacterPreview(Lobby& lobby);
void renderPreviews(Lobby& lobby);

}  // namespace vantorel
