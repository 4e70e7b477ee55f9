#include "client/platform/gl/program_key.h"

#include <algorithm>

#include "client/host/settings.h"

namespace vantorel::gl {
namespace {

uint8_t lowByte(uint32_t value) {
    return static_cast<uint8_t>(value);
}

void addVertexFormat(ProgramKey& key, const VertexFormat& format) {
    key.pretransformed = format.pretransformed;
    key.hasNormal = format.attributes[VertexFormat::Normal].present();
    key.hasDiffuse = format.attributes[VertexFormat::Diffuse].present();
    key.hasSpecular = format.attributes[VertexFormat::Specular].present();
    for (uint32_t set = 0; set < VertexFormat::texCoordSets; ++set)
        key.texCoordSize[set] = format.texCoords(set).components;
}

void addLighting(ProgramKey& key, const d3d::State& state) {
    key.lighting = !key.pretransformed && state.enabled(D3DRS_LIGHTING);
    key.specularEnable = (key.lighting || key.hasSpecular) && state.enabled(D3DRS_SPECULARENABLE);
    key.normalizeNormals = key.hasNormal && state.enabled(D3DRS_NORMALIZENORMALS);
    if (!key.lighting)
        return;
    key.colorVertex = state.enabled(D3DRS_COLORVERTEX);
    key.diffuseSource = lowByte(state.renderStates[D3DRS_DIFFUSEMATERIALSOURCE]);
    key.ambientSource = lowByte(state.renderStates[D3DRS_AMBIENTMATERIALSOURCE]);
    key.specularSource = lowByte(state.renderStates[D3DRS_SPECULARMATERIALSOURCE]);
    key.emissiveSource = lowByte(state.renderStates[D3DRS_EMISSIVEMATERIALSOURCE]);
    key.localViewer = state.enabled(D3DRS_LOCALVIEWER);
}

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
    const uint8_t transformCount = low(D3DTSS_TEXTURETRANSFORMFLAGS);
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

bool sharpUi() {
    static const bool on = settingInt("Client", "sharp_ui", 1) != 0;
    return on;
}

}  // namespace

ProgramKey programKeyOf(const d3d::State& state, const VertexFormat& format) {
    ProgramKey key{};
    if (state.effect) {
        key.effectMode = state.effect->technique;
    } else {
        addVertexFormat(key, format);
        addLighting(key, state);
    }
    if (state.enabled(D3DRS_FOGENABLE))
        addFog(key, state);
    if (state.enabled(D3DRS_ALPHATESTENABLE) && state.renderStates[D3DRS_ALPHAFUNC] < D3DCMP_ALWAYS)
        key.alphaFunc = lowByte(state.renderStates[D3DRS_ALPHAFUNC]);

    for (uint32_t stage = 0; stage < ProgramKey::maxStages; ++stage) {
        if (state.stageStates[stage][D3DTSS_COLOROP] == D3DTOP_DISABLE)
            break;
        key.stages[key.stageCount++] =
            stageKeyOf(state.stageStates[stage], state.stageTextures[stage] != nullptr);
    }
    key.sharpSampling = key.clampsToQuad() && state.renderTarget->followsWindow &&
                        state.samplerStates[0][D3DSAMP_MAGFILTER] >= D3DTEXF_LINEAR && sharpUi();
    return key;
}

}  // namespace vantorel::gl
