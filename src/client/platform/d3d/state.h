#pragma once

// Everything the game sets on the device. The renderer reads it at each draw.

#include <array>

#include "client/platform/d3d/resources.h"

namespace vantorel::d3d {

inline constexpr uint32_t textureStageCount = 8;
inline constexpr uint32_t lightCount = 8;
inline constexpr uint32_t boneCount = 29;

using RenderStates = std::array<uint32_t, 256>;
using StageStates = std::array<uint32_t, D3DTSS_CONSTANT + 1>;
using SamplerStates = std::array<uint32_t, 14>;

enum class Technique : uint8_t { None, Rigid, Skinned };

/// The skin effect's parameters, which replace the fixed-function transforms during its pass.
struct EffectProgram {
    EffectProgram() { bones.fill(Matrix::identity()); }

    Technique technique = Technique::Rigid;
    Matrix worldViewProjection = Matrix::identity();
    Matrix world = Matrix::identity();
    std::array<Matrix, boneCount> bones;
    float alphaFactor = 1;
};

struct State {
    /// The defaults of a new device; `depthBuffer` may be null.
    State(Surface& backBuffer, Surface* depthBuffer);

    /// Null for a transform that the renderer has no use for.
    Matrix* transformSlot(D3DTRANSFORMSTATETYPE type);
    /// Also makes the viewport cover the surface.
    void setRenderTarget(Surface& surface);

    bool enabled(D3DRENDERSTATETYPE type) const { return renderStates[type] != 0; }
    float number(D3DRENDERSTATETYPE type) const { return std::bit_cast<float>(renderStates[type]); }
    D3DCOLORVALUE colour(D3DRENDERSTATETYPE type) const { return colourValue(renderStates[type]); }

    const EffectProgram* effect = nullptr;
    std::array<D3DLIGHT9, lightCount> lights{};
    std::array<uint8_t, lightCount> lightEnabled{};  ///< 1 when on.
    RECT scissor{};
    RenderStates renderStates{};
    std::array<StageStates, textureStageCount> stageStates{};
    std::array<SamplerStates, textureStageCount> samplerStates{};
    std::array<ComPtr<Texture>, textureStageCount> stageTextures;
    Matrix world = Matrix::identity(), view = Matrix::identity(), projection = Matrix::identity();
    std::array<Matrix, textureStageCount> textureTransforms;
    D3DVIEWPORT9 viewport{};
    uint32_t fvf = 0;  ///< In force while there is no declaration.
    ComPtr<VertexDeclaration> declaration;
    ComPtr<VertexBuffer> stream;
    uint32_t streamOffset = 0, streamStride = 0;
    ComPtr<IndexBuffer> indices;
    ComPtr<Surface> renderTarget;  ///< Never null.
    ComPtr<Surface> depthStencil;
    D3DMATERIAL9 material{};
};

struct DrawCall {
    D3DPRIMITIVETYPE primitiveType;
    uint32_t primitiveCount;
    const void* userVertices = nullptr;  ///< Null when the vertices come from the stream.
    uint32_t vertexStride = 0;
    const void* userIndices = nullptr;
    D3DFORMAT indexFormat = D3DFMT_UNKNOWN;  ///< Unknown for a draw without indices.
    int32_t baseVertexIndex = 0;
    uint32_t minVertexIndex = 0;
    uint32_t numVertices = 0;
    uint32_t first = 0;  ///< The first vertex, or the first index of an indexed draw.
    /// A list of screen quads, two triangles each, that share one scale and rotation and carry
    /// their own texture rectangle as coordinate set 1.
    bool quadRun = false;
    /// Sprite quads of four vertices each, every one a triangle strip of its own, drawn in their order
    /// with the pixels that each would give drawn alone. The primitive count is 2 for each quad.
    bool spriteQuads = false;
};

/// Whether a draw would see no difference between the two, to the bit. It looks at every field.
bool sameState(const State& a, const State& b);

}  // namespace vantorel::d3d
