/*
 * Translates between FVF codes and the layout of a vertex in memory. walkElements() steps through
 * a code in the order the elements lie in a vertex, keeping a running offset, and hands each one
 * to a visitor. One visitor writes a declaration, the other fills an Elements record, whose stride
 * also answers the vertex size. The way back, from a declaration to a code, reads the usages and
 * ignores offsets and types.
 */
#include "client/platform/mesh/vertex_format.h"

#include <algorithm>

namespace vantorel {
namespace {

constexpr uint32_t wordSize = 4;

// Each texture set has two bits, from bit 16 up, where 0 means two floats and 3 means one.
uint32_t texcoordFloats(uint32_t fvf, uint32_t set) {
    constexpr uint32_t floatsBySizeField[] = {2, 3, 4, 1};
    // The count field allows 15 sets, and set 14 shifts by 44, more than 32 bits can take. In 64
    // bits, sets from 8 up read zero and so get two floats.
    return floatsBySizeField[uint64_t{fvf} >> (16 + 2 * set) & 3];
}

/// Calls `visit(usage, usageIndex, type, offset, size)` for each element and answers the stride.
template <class Visit>
uint32_t walkElements(uint32_t fvf, Visit visit) {
    uint32_t offset = 0;
    const auto add = [&](D3DDECLUSAGE usage, uint32_t index, D3DDECLTYPE type, uint32_t size = wordSize) {
        visit(usage, index, type, offset, size);
        offset += size;
    };
    const auto addFloats = [&](D3DDECLUSAGE usage, uint32_t floats, uint32_t index = 0) {
        // Relies on the types FLOAT1 to FLOAT4 being consecutive. The type stops at FLOAT4 while
        // the size does not: five blend weights still advance the offset by 20 bytes.
        add(usage, index, static_cast<D3DDECLTYPE>(D3DDECLTYPE_FLOAT1 + std::min(floats, 4u) - 1),
            floats * wordSize);
    };

    const uint32_t position = fvf & D3DFVF_POSITION_MASK;
    if (position == D3DFVF_XYZRHW) {
        addFloats(D3DDECLUSAGE_POSITIONT, 4);
    } else if (position != 0) {
        addFloats(D3DDECLUSAGE_POSITION, position == D3DFVF_XYZW ? 4 : 3);
    }
    if (position >= D3DFVF_XYZB1 && position <= D3DFVF_XYZB5) {
        // The codes XYZB1 to XYZB5 go up in steps of two, so XYZB3 gives 4 / 2 + 1 = 3.
        const uint32_t betas = (position - D3DFVF_XYZB1) / 2 + 1;
        // With either flag the last beta holds packed indices instead of a weight: XYZB3 then has
        // two weights and one word of indices, and XYZB1 no weight at all.
        const bool indexed = (fvf & (D3DFVF_LASTBETA_UBYTE4 | D3DFVF_LASTBETA_D3DCOLOR)) != 0;
        if (const uint32_t weights = betas - indexed)
            addFloats(D3DDECLUSAGE_BLENDWEIGHT, weights);
        if (indexed)
            add(D3DDECLUSAGE_BLENDINDICES, 0,
                fvf & D3DFVF_LASTBETA_UBYTE4 ? D3DDECLTYPE_UBYTE4 : D3DDECLTYPE_D3DCOLOR);
    }
    if (fvf & D3DFVF_NORMAL)
        addFloats(D3DDECLUSAGE_NORMAL, 3);
    if (fvf & D3DFVF_PSIZE)
        addFloats(D3DDECLUSAGE_PSIZE, 1);
    if (fvf & D3DFVF_DIFFUSE)
        add(D3DDECLUSAGE_COLOR, 0, D3DDECLTYPE_D3DCOLOR);
    if (fvf & D3DFVF_SPECULAR)
        add(D3DDECLUSAGE_COLOR, 1, D3DDECLTYPE_D3DCOLOR);
    const uint32_t textureSets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    for (uint32_t set = 0; set < textureSets; ++set)
        addFloats(D3DDECLUSAGE_TEXCOORD, texcoordFloats(fvf, set), set);
    return offset;
}

}  // namespace

uint32_t D3DXGetFVFVertexSize(uint32_t fvf) {
    return d3d::elementsOf(fvf).stride;
}

HRESULT D3DXDeclaratorFromFVF(uint32_t fvf, D3DVERTEXELEMENT9* declaration) {
    walkElements(fvf, [&](D3DDECLUSAGE usage, uint32_t index, D3DDECLTYPE type, uint32_t offset, uint32_t) {
        *declaration++ = {0,     static_cast<uint16_t>(offset), type, D3DDECLMETHOD_DEFAULT,
                          usage, static_cast<uint8_t>(index)};
    });
    *declaration = D3DDECL_END;
    return S_OK;
}

d3d::Elements d3d::elementsOf(uint32_t fvf) {
    Elements layout;
    layout.stride =
        walkElements(fvf, [&](D3DDECLUSAGE usage, uint32_t index, D3DDECLTYPE, uint32_t at, uint32_t size) {
            const auto offset = static_cast<int32_t>(at);
            // A fourth float, as in XYZRHW, is not part of the recorded size but still counts in
            // the stride.
            if (usage == D3DDECLUSAGE_POSITION || usage == D3DDECLUSAGE_POSITIONT)
                layout.position = {offset, 3 * wordSize};
            if (usage == D3DDECLUSAGE_NORMAL)
                layout.normal = {offset, size};
            if (usage == D3DDECLUSAGE_COLOR)
                (index == 0 ? layout.diffuse : layout.specular) = {offset, size};
            // Sets beyond the eight that Elements can hold are not recorded, though the stride
            // includes them.
            if (usage == D3DDECLUSAGE_TEXCOORD && index < layout.textures.size())
                layout.textures[index] = {offset, size};
        });
    return layout;
}

// A null declaration gives 0. Otherwise the list must finish with the end marker, as nothing else
// stops the loop.
uint32_t d3d::fvfOfDeclaration(const D3DVERTEXELEMENT9* declaration) {
    uint32_t fvf = 0;
    uint32_t textureSets = 0;
    for (const auto* element = declaration; element && element->Stream != D3DDECL_END.Stream; ++element) {
        if (element->Usage == D3DDECLUSAGE_POSITION)
            fvf |= D3DFVF_XYZ;
        if (element->Usage == D3DDECLUSAGE_POSITIONT)
            fvf |= D3DFVF_XYZRHW;
        if (element->Usage == D3DDECLUSAGE_NORMAL)
            fvf |= D3DFVF_NORMAL;
        if (element->Usage == D3DDECLUSAGE_COLOR)
            fvf |= element->UsageIndex == 0 ? D3DFVF_DIFFUSE : D3DFVF_SPECULAR;
        // The highest index decides: a lone set with index 2 counts as three sets.
        if (element->Usage == D3DDECLUSAGE_TEXCOORD)
            textureSets = std::max(textureSets, element->UsageIndex + 1u);
    }
    // The shift binds tighter than the mask, which keeps the count inside its own field.
    return fvf | (textureSets << D3DFVF_TEXCOUNT_SHIFT & D3DFVF_TEXCOUNT_MASK);
}

}  // namespace vantorel
