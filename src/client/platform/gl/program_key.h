#pragma once

// The share of the Direct3D state that decides a draw's shader text. A field that has no bearing
// on a draw stays 0, so that draws which look alike share a program.

#include "client/platform/gl/vertex_format.h"

namespace vantorel::gl {

struct StageKey {
    uint8_t colorOp, colorArg0, colorArg1, colorArg2;
    uint8_t alphaOp, alphaArg0, alphaArg1, alphaArg2;
    uint8_t result;  ///< D3DTA_TEMP or D3DTA_CURRENT.
    uint8_t texCoordIndex;
    uint8_t texCoordGen;  ///< The D3DTSS_TCI value, shifted down.
    uint8_t transformCount;
    bool projected;
    bool hasTexture;
};

struct ProgramKey {
    static constexpr uint32_t maxStages = 4;

    /// Stage 0 of a screen-space draw samples only inside the quad's own texture rectangle.
    bool clampsToQuad() const { return pretransformed && stages[0].hasTexture && !stages[0].projected; }

    bool pretransformed, hasNormal, hasDiffuse, hasSpecular;
    std::array<uint8_t, VertexFormat::texCoordSets> texCoordSize;
    bool lighting, colorVertex;
    uint8_t diffuseSource, ambientSource, specularSource, emissiveSource;
    bool normalizeNormals, localViewer, specularEnable;
    uint8_t fogMode;
    bool fogFromSpecular, rangeFog;
    uint8_t alphaFunc;  ///< 0 or D3DCMP_ALWAYS without an alpha test.
    d3d::Technique effectMode;
    uint8_t stageCount;
    std::array<StageKey, maxStages> stages;
    bool sharpSampling;  ///< Stage 0 is filtered bicubically where it is magnified.
    bool quadRun;        ///< See DrawCall::quadRun.
    /// Of a skinned draw: the weight slots that its vertices weigh on, one bit each; 0 for all four.
    uint8_t weightSlots;
};
static_assert(std::has_unique_object_representations_v<ProgramKey>, "keys are compared by their bytes");

/// `textured` takes every stage that is on as sampling a texture, whatever the stages hold now.
ProgramKey programKeyOf(const d3d::State& state, const VertexFormat& format, bool textured = false);

}  // namespace vantorel::gl
