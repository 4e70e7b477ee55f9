#pragma once

#include <string_view>

namespace vantorel::test {

/// Three materials with draw levels 3, 1 and none, and one triangle for the first.
inline constexpr std::string_view aseScene = R"(*MATERIAL_LIST {
    *MATERIAL_COUNT 3
    *MATERIAL 0 {
        *BITMAP "C:\maps\wall.png"
        *UVW_U_TILING 2.0
        *UVW_NOISE_LEVEL 3
        *UVW_NOISE_PHASE 50.0
        *BITMAP "C:\maps\wallLightingMap.png"
        *UVW_U_TILING 9.0
    }
    *MATERIAL 1 {
        *BITMAP "D:\other\wall.png"
        *UVW_NOISE_LEVEL 1
    }
    *MATERIAL 2 {
    }
}
*GEOMOBJECT {
    *MESH_NUMVERTEX 3
    *MESH_NUMFACES 1
    *MESH_VERTEX_LIST {
        *MESH_VERTEX 0 1 2 3
        *MESH_VERTEX 1 4 0 0
        *MESH_VERTEX 2 0 4 0
    }
    *MESH_FACE_LIST {
        *MESH_FACE 0: A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 1
    }
    *MESH_NUMTVERTEX 1
    *MESH_TVERTLIST {
        *MESH_TVERT 0 0.5 0.25 0
    }
    *MESH_NUMTVFACES 1
    *MESH_TFACELIST {
        *MESH_TFACE 0 0 0 0
    }
    *MESH_MAPPINGCHANNEL 2 {
        *MESH_NUMTVERTEX 3
        *MESH_TVERTLIST {
            *MESH_TVERT 0 0 0 0
            *MESH_TVERT 1 0 1 0
            *MESH_TVERT 2 1 1 0
        }
        *MESH_NUMTVFACES 1
        *MESH_TFACELIST {
            *MESH_TFACE 0 2 1 0
        }
    }
}
)";

}  // namespace vantorel::test
