#pragma once

// What a frame asks of the driver, counted as it is sent.

#include <cstdint>

namespace vantorel::gl {

struct FrameCounts {
    uint32_t draws = 0;
    uint32_t vertices = 0;  ///< Run through the vertex stage: the indices of an indexed draw.
    uint32_t programSwitches = 0;
    uint32_t uploads = 0;        ///< Textures and buffers whose bytes were sent.
    uint32_t targetSamples = 0;  ///< Draws that sample a target itself, not its copy.
    uint32_t targetSwitches = 0;
    uint32_t culled = 0;   ///< Draws left out because they lie outside the view.
    uint32_t trimmed = 0;  ///< Draws shaded only near what their texture shows.
    /// Shares of the draws and vertices: those into textures, such as the mirror's and the shadows', and
    /// those in screen space, such as the HUD's.
    uint32_t targetDraws = 0, targetVertices = 0, screenDraws = 0, screenVertices = 0;

    void countDraw(uint32_t drawnVertices, bool intoTexture, bool screenSpace) {
        ++draws;
        vertices += drawnVertices;
        if (intoTexture) {
            ++targetDraws;
            targetVertices += drawnVertices;
        }
        if (screenSpace) {
            ++screenDraws;
            screenVertices += drawnVertices;
        }
    }
};

/// The frame being drawn.
inline FrameCounts counting;

/// Ends the frame's counts; VANTOREL_FRAME_COUNTS=1 prints them on the standard error.
void finishFrameCounts(uint64_t frame);

}  // namespace vantorel::gl
