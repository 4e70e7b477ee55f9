#pragma once

// What the Direct3D objects ask of the OpenGL renderer. Main thread only. The first clear, draw or
// present makes the context; without one, every call here does nothing.

#include <optional>

#include "client/platform/d3d/device.h"
#include "client/platform/d3d/image.h"

namespace vantorel {

/// Skips a draw that reaches outside its vertices or indices.
void backendDraw(const d3d::State& state, const d3d::DrawCall& call);
void backendClear(const d3d::State& state, std::span<const D3DRECT> areas, uint32_t flags, D3DCOLOR colour,
                  float z);

/// Shows the back buffer in the window and lays out the next frame for the window's size.
void backendPresent(const d3d::Device& device);
/// Keeps the window answering, and painted, during a long load.
void backendKeepShown();

/// Copies what was drawn into `source`; false for the back buffer and for a surface never drawn into.
bool backendReadback(const d3d::Surface& source, d3d::Surface& destination);
/// The back buffer as it is now, opaque and in render pixels.
std::optional<DecodedImage> backendCapture(const d3d::Device& device);

/// What the last frame shown asked of the driver.
struct BackendFrameCounts {
    uint32_t draws, vertices, programSwitches, uploads, targetSamples, targetSwitches;
    uint32_t culled;   ///< Draws left out because they lie outside the view.
    uint32_t trimmed;  ///< Draws shaded only near what their texture shows.
};
BackendFrameCounts backendFrameCounts();

/// What a draw reads from is about to be written or resized: draws held back are sent first.
void backendContentsChanging();
/// The device is being destroyed: what it held back is never to be drawn.
void backendDeviceGone();

/// Sends the textures and buffers alive that were made from the mark `since` on and that the driver does not
/// hold yet, as a loading screen does, so that no frame after it pays for them.
void backendPrepareResources(uint64_t since);

/// The same for one texture, made before the mark or not.
void backendPrepareTexture(const d3d::Texture& texture);

/// Builds the program that a draw with `state` would use, as a loading screen does for the draws that show
/// later; `spriteRun` for a run of sprite quads, `textured` when every stage that is on samples a texture.
void backendPrepareDraw(const d3d::State& state, bool spriteRun, bool textured);

/// Sends the driver a draw that covers no pixel with each set of states recorded in `recorded` (see
/// VANTOREL_RECORD_DRAW_STATES), as a loading screen does: a software driver builds its shaders for each
/// new set of states at the first draw with it. The sets drawn with already are left out.
void backendRehearseDraws(std::string_view recorded);

/// Deletes the OpenGL objects of a surface, texture or buffer that is being destroyed.
void backendForget(const void* resource);

}  // namespace vantorel
