/*
 * Turns Direct3D's two ways of describing a vertex, a declaration or an FVF code, into one table
 * of attributes indexed by shader location. A declaration states its offsets, while an FVF implies
 * them by a fixed order of fields. Slots that find no data stay absent, with an offset of -1.
 */
#include "client/platform/gl/vertex_format.h"

#include <algorithm>
#include <optional>

namespace vantorel::gl {
namespace {

std::optional<Attribute> attributeOf(const D3DVERTEXELEMENT9& element) {
    // The float types are numbered 0 to 3, so the type plus 1 is the component count: FLOAT3 is 2
    // and gives 3.
    if (element.Type <= D3DDECLTYPE_FLOAT4)
        return Attribute{element.Offset, static_cast<int32_t>(element.Type + 1), GL_FLOAT, false};
    if (element.Type == D3DDECLTYPE_UBYTE4)
        return Attribute{element.Offset, 4, GL_UNSIGNED_BYTE, false};
    // Normalised, so a byte of 255 reads as 1.0. A D3DCOLOR lies in memory as blue, green, red,
    // alpha, which the shaders swizzle back.
    if (element.Type == D3DDECLTYPE_D3DCOLOR || element.Type == D3DDECLTYPE_UBYTE4N)
        return Attribute{element.Offset, 4, GL_UNSIGNED_BYTE, true};
    return std::nullopt;
}

std::optional<uint32_t> slotOf(const D3DVERTEXELEMENT9& element) {
    switch (element.Usage) {
    case D3DDECLUSAGE_POSITION:
    case D3DDECLUSAGE_POSITIONT: return VertexFormat::Position;
    case D3DDECLUSAGE_NORMAL: return VertexFormat::Normal;
    case D3DDECLUSAGE_COLOR: return element.UsageIndex == 0 ? VertexFormat::Diffuse : VertexFormat::Specular;
    case D3DDECLUSAGE_TEXCOORD:
        if (element.UsageIndex >= VertexFormat::texCoordSets)
            return std::nullopt;
        return VertexFormat::TexCoord0 + element.UsageIndex;
    default: return std::nullopt;
    }
}

VertexFormat fromDeclaration(const d3d::VertexDeclaration& declaration) {
    VertexFormat format;
    for (const D3DVERTEXELEMENT9& element : declaration.elements) {
        const auto attribute = attributeOf(element);
        const auto slot = slotOf(element);
        // Elements without a slot or a readable type are passed over, not treated as errors. If
        // two share a slot, the later one wins.
        if (element.Stream != 0 || !attribute || !slot)
            continue;
        format.attributes[*slot] = *attribute;
        if (element.Usage == D3DDECLUSAGE_POSITIONT)
            format.pretransformed = true;
    }
    return format;
}

VertexFormat fromFvf(uint32_t fvf) {
    VertexFormat format;
    uint32_t offset = 0;
    // Each call advances the offset, so calls must follow the FVF field order. Position, normal
    // and a set of two floats land at 0, 12 and 24.
    const auto add = [&](uint32_t slot, uint32_t components, GLenum type = GL_FLOAT,
                         bool normalised = false) {
        format.attributes[slot] = {static_cast<int32_t>(offset), static_cast<int32_t>(components), type,
                                   normalised};
        offset += format.attributes[slot].size();
    };
    const auto skipFloats = [&](uint32_t count) { offset += count * 4; };

    const uint32_t position = fvf & D3DFVF_POSITION_MASK;
    const bool blended = position >= D3DFVF_XYZB1 && position <= D3DFVF_XYZB5;
    format.pretransformed = position == D3DFVF_XYZRHW;
    if (position == D3DFVF_XYZ || blended)
        add(VertexFormat::Position, 3);
    if (position == D3DFVF_XYZRHW || position == D3DFVF_XYZW)
        add(VertexFormat::Position, 4);
    // Blend codes rise by 2: XYZB3 is 4 above XYZB1, giving 4 / 2 + 1 = 3 floats, or 12 bytes to
    // step over.
    if (blended)
        skipFloats((position - D3DFVF_XYZB1) / 2 + 1);

    if (fvf & D3DFVF_NORMAL)
        add(VertexFormat::Normal, 3);
    if (fvf & D3DFVF_PSIZE)
        skipFloats(1);
    if (fvf & D3DFVF_DIFFUSE)
        add(VertexFormat::Diffuse, 4, GL_UNSIGNED_BYTE, true);
    if (fvf & D3DFVF_SPECULAR)
        add(VertexFormat::Specular, 4, GL_UNSIGNED_BYTE, true);

    // Sets come last, so dropping those past the fourth moves no other field.
    const uint32_t sets =
        std::min((fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT, VertexFormat::texCoordSets);
    for (uint32_t set = 0; set < sets; ++set)
        add(VertexFormat::TexCoord0 + set, fvfTexCoordFloats(fvf, set));
    return format;
}

}  // namespace

// Takes the furthest end, not the sum of sizes, since skipped fields leave gaps. Trailing fields
// that are not read do not count.
uint32_t VertexFormat::extent() const {
    uint32_t end = 0;
    for (const Attribute& attribute : attributes)
        if (attribute.present())
            end = std::max(end, static_cast<uint32_t>(attribute.offset) + attribute.size());
    return end;
}

VertexFormat vertexFormatOf(const d3d::State& state) {
    return state.declaration ? fromDeclaration(*state.declaration) : fromFvf(state.fvf);
}

}  // namespace vantorel::gl
