/*
 * Condenses the state of one draw into a ProgramKey, whose bytes tell which draws can share a
 * shader program. The key starts as all zeroes, the helpers copy in what the vertex format,
 * lighting, fog, alpha test and texture stages hold, and a last pass zeroes again what the shaders
 * would not read. The order matters: lighting and fog look at fields that the vertex format has
 * set, and the clearing pass needs the stages filled in.
 */
#include "client/platform/gl/program_key.h"

#include <algorithm>
#include <span>

#include "client/platform/host_shim.h"

namespace vantorel::gl {
namespace {

// Drops all but the low eight bits, so 0x00020001 gives 1. A caller that needs higher bits must
// take them from the full value.
uint8_t lowByte(uint32_t value) {
    return static_cast<uint8_t>(value);
}

void addVertexFormat(ProgramKey& key, const VertexFormat& format) {
    key.pretransformed = format.pretransformed;
    key.hasNormal = format.attributes[VertexFormat::Normal].present();
    key.hasDiffuse = format.attributes[VertexFormat::Diffuse].present();
    key.hasSpecular = format.attributes[VertexFormat::Specular].present();
    for (uint32_t set = 0; set < VertexFormat::texCoordSets; ++set)
        key.texCoordSize[set] = static_cast<uint8_t>(format.texCoords(set).components);
}

// Screen-space vertices are never lit. Specular is settled before the early return, because an
// unlit draw can still add the specular colour of its vertices.
void addLighting(ProgramKey& key, const d3d::State& state) {
    key.lighting = !key.pretransformed && state.enabled(D3DRS_LIGHTING);
    key.specularEnable = (key.lighting || key.hasSpecular) && state.enabled(D3DRS_SPECULARENABLE);
    // The colour sources stay 0 here, so unlit draws with different material sources still get the
    // same key.
    if (!key.lighting)
        return;
    key.colorVertex = state.enabled(D3DRS_COLORVERTEX);
    key.diffuseSource = lowByte(state.renderStates[D3DRS_DIFFUSEMATERIALSOURCE]);
    key.ambientSource = lowByte(state.renderStates[D3DRS_AMBIENTMATERIALSOURCE]);
    key.specularSource = lowByte(state.renderStates[D3DRS_SPECULARMATERIALSOURCE]);
    key.emissiveSource = lowByte(state.renderStates[D3DRS_EMISSIVEMATERIALSOURCE]);
    key.localViewer = state.enabled(D3DRS_LOCALVIEWER);
}

// Called only while fog is enabled. A table mode wins over the vertex mode, and an effect takes
// the table mode even when it is D3DFOG_NONE. Otherwise a screen-space draw reads its fog from the
// specular colour, and the vertex mode counts only for the rest.
void addFog(ProgramKey& key, const d3d::State& state) {
    const uint32_t tableMode = state.renderStates[D3DRS_FOGTABLEMODE];
    if (state.effect || tableMode != D3DFOG_NONE) {
        key.fogMode = lowByte(tableMode);
    } else if (key.pretransformed) {
        key.fogMode = D3DFOG_LINEAR;
        key.fogFromSpecular = true;
    } else {
        key.fogMode = lowByte(state.renderStates[D3DRS_FOGVERTEXMODE]);
    }
    key.rangeFog = state.enabled(D3DRS_RANGEFOGENABLE);
}

StageKey stageKeyOf(const d3d::StageStates& stage, bool hasTexture) {
    const auto low = [&stage](D3DTEXTURESTAGESTATETYPE type) { return lowByte(stage[type]); };
    // The projection flag lies above the low byte and is dropped here, which is why `projected`
    // tests the full value: 0x103 gives a count of 3 and is projected, 0x101 gives a count of 1
    // and is not.
    const uint8_t transformCount = low(D3DTSS_TEXTURETRANSFORMFLAGS);
    // The arguments are copied as they stand, read or not; clearUnused sorts them out. One state
    // holds both coordinate fields: 0x20001 is index 1 with generation mode 2.
    return {.colorOp = low(D3DTSS_COLOROP),
            .colorArg0 = low(D3DTSS_COLORARG0),
            .colorArg1 = low(D3DTSS_COLORARG1),
            .colorArg2 = low(D3DTSS_COLORARG2),
            .alphaOp = low(D3DTSS_ALPHAOP),
            .alphaArg0 = low(D3DTSS_ALPHAARG0),
            .alphaArg1 = low(D3DTSS_ALPHAARG1),
            .alphaArg2 = low(D3DTSS_ALPHAARG2),
            .result = stage[D3DTSS_RESULTARG] == D3DTA_TEMP ? uint8_t{D3DTA_TEMP} : uint8_t{D3DTA_CURRENT},
            .texCoordIndex = low(D3DTSS_TEXCOORDINDEX),
            .texCoordGen = lowByte(stage[D3DTSS_TEXCOORDINDEX] >> 16 & 0xf),
            .transformCount = transformCount,
            .projected =
                (stage[D3DTSS_TEXTURETRANSFORMFLAGS] & D3DTTFF_PROJECTED) && transformCount >= D3DTTFF_COUNT2,
            .hasTexture = hasTexture};
}

/// The arguments that an operation reads; the others have no bearing on its text. Disabled, it reads none.
std::array<bool, 3> argumentsRead(uint8_t operation) {
    // An operation listed in the wrong group either splits programs needlessly or, worse, zeroes
    // an argument that its text uses.
    switch (operation) {
    case D3DTOP_DISABLE: return {false, false, false};
    case D3DTOP_SELECTARG2: return {false, false, true};
    case D3DTOP_MULTIPLYADD:
    case D3DTOP_LERP: return {true, true, true};
    case D3DTOP_MODULATE:
    case D3DTOP_MODULATE2X:
    case D3DTOP_MODULATE4X:
    case D3DTOP_ADD:
    case D3DTOP_ADDSIGNED:
    case D3DTOP_ADDSIGNED2X:
    case D3DTOP_SUBTRACT:
    case D3DTOP_ADDSMOOTH:
    case D3DTOP_BLENDDIFFUSEALPHA:
    case D3DTOP_BLENDTEXTUREALPHA:
    case D3DTOP_BLENDFACTORALPHA:
    case D3DTOP_BLENDTEXTUREALPHAPM:
    case D3DTOP_BLENDCURRENTALPHA:
    case D3DTOP_MODULATEALPHA_ADDCOLOR:
    case D3DTOP_MODULATECOLOR_ADDALPHA:
    case D3DTOP_MODULATEINVALPHA_ADDCOLOR:
    case D3DTOP_MODULATEINVCOLOR_ADDALPHA:
    case D3DTOP_DOTPRODUCT3: return {false, true, true};
    default: return {false, true, false};  // Selecting the first, and what is not emulated.
    }
}

// The pointers must come in the order of argumentsRead: argument 0, 1, 2. A cleared argument
// equals D3DTA_DIFFUSE, a valid source, so 0 does not mark it as unused; the operation alone
// tells.
void clearUnread(uint8_t operation, std::array<uint8_t*, 3> arguments) {
    const std::array<bool, 3> read = argumentsRead(operation);
    for (size_t at = 0; at < arguments.size(); ++at)
        if (!read[at])
            *arguments[at] = 0;
}

// The key holds the mode shifted down by 16, so it is shifted back up to compare with the Direct3D
// constants: 1 becomes 0x10000, the camera-space normal.
bool readsNormals(const StageKey& stage) {
    switch (uint32_t{stage.texCoordGen} << 16) {
    case D3DTSS_TCI_CAMERASPACENORMAL:
    case D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR:
    case D3DTSS_TCI_SPHEREMAP: return true;
    default: return false;
    }
}

/// Draws that differ only in what their shaders never read share a program: fewer programs are built, and
/// those built while loading serve more of the draws that follow.
void clearUnused(ProgramKey& key) {
    // Stages past the count were never filled in and are still 0.
    const auto stages = std::span(key.stages).first(key.stageCount);
    for (StageKey& stage : stages) {
        clearUnread(stage.colorOp, {&stage.colorArg0, &stage.colorArg1, &stage.colorArg2});
        clearUnread(stage.alphaOp, {&stage.alphaArg0, &stage.alphaArg1, &stage.alphaArg2});
    }
    // An unlit draw still needs its normals when a stage generates coordinates from them. This
    // must come before the next test, which relies on the final answer. An effect's key never has
    // hasNormal set, so it loses normalizeNormals as well.
    if (!key.lighting && std::ranges::none_of(stages, readsNormals))
        key.hasNormal = false;
    if (!key.hasNormal)
        key.normalizeNormals = false;
}

bool sharpUi() {
    // Read once, at the first call that gets this far; a later change of the setting has no effect
    // until the next start.
    static const bool on = profileInt("Client", "sharp_ui", 1) == 1;
    return on;
}

}  // namespace

ProgramKey programKeyOf(const d3d::State& state, const VertexFormat& format, bool textured) {
    // Fields that no step below touches, such as quadRun and weightSlots, leave here as 0.
    ProgramKey key{};
    if (state.effect) {
        // An effect's draw reads no vertex format, but for the texture sizes while it has no technique.
        key.effectMode = state.effect->technique;
        if (key.effectMode == d3d::Technique::None)
            for (uint32_t set = 0; set < VertexFormat::texCoordSets; ++set)
                key.texCoordSize[set] = static_cast<uint8_t>(format.texCoords(set).components);
    } else {
        addVertexFormat(key, format);
        addLighting(key, state);
    }
    key.normalizeNormals = state.enabled(D3DRS_NORMALIZENORMALS);
    if (state.enabled(D3DRS_FOGENABLE))
        addFog(key, state);
    // The clamp comes before the narrowing: a value of 300 becomes D3DCMP_ALWAYS (8), where its
    // low byte alone would be 44.
    if (state.enabled(D3DRS_ALPHATESTENABLE) && state.renderStates[D3DRS_ALPHAFUNC] != D3DCMP_ALWAYS)
        key.alphaFunc = lowByte(std::min<uint32_t>(state.renderStates[D3DRS_ALPHAFUNC], D3DCMP_ALWAYS));

    // The first stage with its colour operation disabled ends the chain, as in Direct3D: with
    // MODULATE, DISABLE, ADD only stage 0 is kept.
    for (uint32_t stage = 0; stage < ProgramKey::maxStages; ++stage) {
        if (state.stageStates[stage][D3DTSS_COLOROP] == D3DTOP_DISABLE)
            break;
        key.stages[key.stageCount++] =
            stageKeyOf(state.stageStates[stage], textured || state.stageTextures[stage] != nullptr);
    }
    clearUnused(key);
    // clampsToQuad reads stage 0 of the finished key, and is false when no stage is on. The render
    // target is looked at only after it holds. Point magnification lies below D3DTEXF_LINEAR and
    // so keeps its hard texels.
    key.sharpSampling = key.clampsToQuad() && state.renderTarget->followsWindow &&
                        state.samplerStates[0][D3DSAMP_MAGFILTER] >= D3DTEXF_LINEAR && sharpUi();
    return key;
}

}  // namespace vantorel::gl
