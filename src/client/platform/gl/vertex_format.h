#pragma once

#include <array>

#include "client/platform/d3d/state.h"

namespace vantorel::gl {

struct Attribute {
    enum Type : uint8_t { Float, Byte, NormalisedByte };

    bool present() const { return components != 0; }
    uint32_t size() const { return components * (type == Float ? 4u : 1u); }
    bool operator==(const Attribute&) const = default;

    uint16_t offset = 0;  ///< In bytes from the start of the vertex.
    uint8_t components = 0;
    Type type = Float;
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
