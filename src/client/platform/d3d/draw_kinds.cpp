/*
 * Builds the renderer's programs ahead of the draws that need them, while a loading screen is up.
 * Each described kind of draw is turned into a complete device state, starting from a copy of the
 * device's current one, and handed to the backend to prepare. A second route replays recorded sets
 * of states through the backend.
 */
#include "client/platform/d3d/draw_kinds.h"

#include "client/host/frame_work.h"
#include "client/host/log.h"
#include "client/platform/d3d/device.h"
#include "client/platform/d3d/sprite.h"
#include "client/platform/gl/backend.h"
#include "os/clock.h"

namespace vantorel::d3d {
namespace {

// Stage 1 is disabled because Direct3D stops at the first stage whose colour operation is
// D3DTOP_DISABLE, so whatever later stages hold has no effect.
void setFirstStage(State& state, const DrawKind& kind) {
    StageStates& first = state.stageStates[0];
    first[D3DTSS_COLOROP] = kind.colourOperation;
    first[D3DTSS_COLORARG1] = kind.colourArgument1;
    first[D3DTSS_COLORARG2] = kind.colourArgument2;
    first[D3DTSS_ALPHAOP] = kind.alphaOperation;
    first[D3DTSS_ALPHAARG1] = kind.alphaArgument1;
    first[D3DTSS_ALPHAARG2] = kind.alphaArgument2;
    first[D3DTSS_TEXCOORDINDEX] = 0;
    first[D3DTSS_TEXTURETRANSFORMFLAGS] = kind.textureTransform;
    state.stageStates[1][D3DTSS_COLOROP] = state.stageStates[1][D3DTSS_ALPHAOP] = D3DTOP_DISABLE;
}

State stateOf(const State& now, const DrawKind& kind) {
    // Static because the returned State keeps a pointer to it, which has to stay valid after this
    // function returns.
    static const EffectProgram skin = [] {
        EffectProgram program;
        program.technique = Technique::Skinned;
        return program;
    }();
    State state = now;
    // With no declaration, the FVF set below describes the vertices.
    state.declaration = nullptr;
    state.effect = kind.by == DrawnBy::SkinEffect ? &skin : nullptr;
    state.fvf = kind.by == DrawnBy::Sprite ? spriteRunFvf : kind.fvf;
    if (kind.by == DrawnBy::Sprite) {
        setSpriteStates(state, 0);
    } else {
        setFirstStage(state, kind);
        state.renderStates[D3DRS_LIGHTING] = state.renderStates[D3DRS_FOGENABLE] = false;
    }
    // Set after the branch above so that the kind's alpha test also replaces the one
    // setSpriteStates may have chosen.
    state.renderStates[D3DRS_ALPHATESTENABLE] = kind.alphaTest != 0;
    if (kind.alphaTest != 0)
        state.renderStates[D3DRS_ALPHAFUNC] = kind.alphaTest;
    return state;
}

}  // namespace

void rehearseDraws(std::string_view recorded) {
    // Quads still queued go out first, ahead of the rehearsal's own draws.
    sendQueuedQuads();
    backendRehearseDraws(recorded);
}

void prepareDraws(const IDirect3DDevice9& device, std::span<const DrawKind> kinds) {
    const int64_t start = os::steadyNanoseconds();
    // The counter is running, so its value before the loop is subtracted to log just what these
    // kinds caused to be built.
    const uint32_t built = frameWork.programsBuilt;
    const State& now = static_cast<const Device&>(device).state;
    for (const DrawKind& kind : kinds)
        backendPrepareDraw(stateOf(now, kind), kind.by == DrawnBy::Sprite, kind.textured);
    log("graphics: %u programs built for %zu kinds of draw in %.0f ms", frameWork.programsBuilt - built,
        kinds.size(), static_cast<double>(os::steadyNanoseconds() - start) / 1e6);
}

}  // namespace vantorel::d3d
