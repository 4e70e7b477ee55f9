#pragma once

// Kinds of draw that a loading screen has the renderer prepare without drawing, so that the first draw of
// each, later, builds nothing.

#include <span>
#include <string_view>

#include "client/platform/d3d/state.h"

namespace vantorel::d3d {

enum class DrawnBy : uint8_t {
    Vertices,    ///< The game's own vertices, unlit and without fog, as effects are.
    Sprite,      ///< A sprite's run of quads, with the sprite's states.
    SkinEffect,  ///< The skin effect's pass.
};

/// The first texture stage of a draw, the only one on, and its alpha test. A sprite sets its stages itself.
struct DrawKind {
    DrawnBy by;
    uint32_t fvf;  ///< Of the vertices drawn by themselves.
    D3DTEXTUREOP colourOperation;
    uint32_t colourArgument1, colourArgument2;
    D3DTEXTUREOP alphaOperation;
    uint32_t alphaArgument1, alphaArgument2;
    /// 0 without an alpha test.
    D3DCMPFUNC alphaTest;
    D3DTEXTURETRANSFORMFLAGS textureTransform = D3DTTFF_DISABLE;
    bool textured = true;
};

/// The device's states stay as they are.
void prepareDraws(const IDirect3DDevice9& device, std::span<const DrawKind> kinds);

/// Sends the driver draws that cover no pixel with each set of states that races were recorded drawing
/// with, as a loading screen does (see backendRehearseDraws).
void rehearseDraws(std::string_view recorded);

}  // namespace vantorel::d3d
