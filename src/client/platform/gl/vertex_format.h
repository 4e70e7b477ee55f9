#pragma once

#include <array>

#include "client/platform/d3d/state.h"
#include "client/platform/gl/context.h"

namespace vantorel::gl {

struct Attribute {
    bool present() const { return offset >= 0; }
    /// The bytes the attribute takes in a vertex: 0 when absent.
    uint32_t size() const {
        return present() ? static_cast<uint32_t>(components) * (type == GL_FLOAT ? 4u : 1u) : 0u;
    }
    bool operator==(const Attribute&) const = default;

    int32_t offset = -1;  ///< In bytes from the start of the vertex; -1 when the format has none.
    int32_t components = 0;
    GLenum type = GL_FLOAT;  ///< GL_FLOAT or GL_UNSIGNED_BYTE.
    bool normalised = false;
};

/// Where a vertex keeps what the shaders read.
struct VertexFormat {
    /// Also the attributes' locations in the shaders.
    enum Slot { Position, Normal, Diffuse, Specular, TexCoord0 };
    static constexpr uint32_t texCoordSets = 4;
    static constexpr uint32_t slotCount = TexCoord0 + texCoordSets;

    const Attribute& texCoords(uint32_t set) const { return attributes[TexCoord0 + set]; }
    /// The bytes of a vertex that are read.
    uint32_t extent() const;
    bool operator==(const VertexFormat&) const = default;

    std::array<Attribute, slotCount> attributes{};
    bool pretransformed = false;  ///< Positions are screen pixels.
};

/// From the vertex declaration when one is set, else from the FVF.
VertexFormat vertexFormatOf(const d3d::State& state);

}  // namespace vantorel::gl
