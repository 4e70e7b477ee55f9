#pragma once

#include <array>
#include <cstdint>

#include "client/platform/d3d/d3d_types.h"

namespace vantorel {

inline constexpr uint32_t MAX_FVF_DECL_SIZE = 65;

uint32_t D3DXGetFVFVertexSize(uint32_t fvf);
/// `declaration` holds MAX_FVF_DECL_SIZE elements.
HRESULT D3DXDeclaratorFromFVF(uint32_t fvf, D3DVERTEXELEMENT9* declaration);

namespace d3d {

/// Where each element lies in a vertex.
struct Elements {
    /// Offset -1 and size 0 when the format lacks it.
    struct Element {
        int32_t offset = -1;
        uint32_t size = 0;  ///< In bytes: 4 for each float of a texture set.

        explicit operator bool() const { return size != 0; }
    };

    Element position;  ///< Only x, y and z.
    Element normal;
    Element diffuse;
    Element specular;
    std::array<Element, 8> textures;
    uint32_t stride = 0;
};

Elements elementsOf(uint32_t fvf);
/// Looks at the usages alone: every texture set gets two floats.
uint32_t fvfOfDeclaration(const D3DVERTEXELEMENT9* declaration);

}  // namespace d3d
}  // namespace vantorel
