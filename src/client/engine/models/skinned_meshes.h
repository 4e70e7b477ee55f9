#pragma once

// The three ways in which a mesh follows its model's bones.

#include "client/engine/models/mesh.h"

namespace vantorel {

inline constexpr int32_t maxPaletteSize = 50;

/// The bones that a mesh uses, each in the slot by which its vertices name it.
struct BonePalette {
    struct Entry {
        uint32_t slot;
        int32_t bone;
    };

    BonePalette();
    /// Slot k in entry k, and none in use.
    void reset();
    std::span<const Entry> used() const { return std::span(entries).first(size); }

    int32_t size = 0;
    Entry entries[maxPaletteSize];
};

/// Fills the palette with the bones of the mesh's vertices, in order of first use. False when they
/// do not all fit.
bool collectUnique(BonePalette& palette, const CMesh& mesh);
/// A bone's slot; 0 for one that the palette lacks.
uint32_t lookupPair(const BonePalette& palette, int32_t bone);

/// The client's CMatSkinnedMesh: blended by the fixed-function pipeline, through the device's world matrices.
struct MatSkinnedMesh : CMesh {
    struct Vertex {
        Vec3 position;
        float weights[3];  ///< Of the second to fourth bone; the first gets the rest.
        uint8_t slots[4];  ///< In the same order, so the first bone's comes last.
        Vec3 normal;
        Vec2 uv;
    };
    static constexpr uint32_t fvf = D3DFVF_XYZB4 | D3DFVF_LASTBETA_UBYTE4 | D3DFVF_NORMAL | D3DFVF_TEX1;
    static constexpr VirtualTable classTable{0x6c54dc};

    static void buildVertices(MatSkinnedMesh& mesh);

    BonePalette palette;
};
CLIENT_SIZE(MatSkinnedMesh, 656);

/// The client's CSkinnedMesh: blended by the skin effect's vertex shader.
struct SkinnedMesh : CMesh {
    struct Vertex {
        Vec3 position;
        Vec3 normal;
        Vec2 uv;
        float weights[4];  ///< These two run from the last bone to the first.
        float slots[4];
    };
    /// The weights and slots travel as two texture coordinate sets of four.
    static constexpr uint32_t fvf = 0x280000 | D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX3;
    static constexpr VirtualTable classTable{0x6c5908};

    static void buildSkinnedVertices(SkinnedMesh& mesh);

    Matrix paletteMatrices[maxPaletteSize];
    BonePalette palette;
    Ptr32<ID3DXEffect> effect;
    Ptr32<IDirect3DVertexDeclaration9> declaration;
};
CLIENT_OFFSET(SkinnedMesh, palette, 3452);
CLIENT_SIZE(SkinnedMesh, 3864);

/// Blended by the processor at each draw.
struct CSWSkinnedMesh : CMesh {
    struct Vertex {
        Vec3 position;
        Vec3 normal;
        Vec2 uv;
    };
    static constexpr uint32_t fvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;
    static constexpr VirtualTable classTable{0x6c5a18};

    Ptr32<Vertex> skinned;
};
CLIENT_SIZE(CSWSkinnedMesh, 256);

/// These take over what the loaded mesh holds, and build their vertex buffer.
MatSkinnedMesh& constructMatSkinnedMesh(MatSkinnedMesh& mesh, const CMesh& loaded);
SkinnedMesh& constructSkinnedMesh(SkinnedMesh& mesh, const CMesh& loaded);
CSWSkinnedMesh& constructCSWSkinnedMesh(CSWSkinnedMesh& mesh, const CMesh& loaded);

/// These pose the mesh: in the device's world matrices, in the palette matrices, or in its vertex buffer.
void bonePaletteDevice(const MatSkinnedMesh& mesh, const Matrix* bones);
void bonePalette(SkinnedMesh& mesh, const Matrix* bones);
void skin(CSWSkinnedMesh& mesh, const Matrix* bones);
namespace client {
inline constexpr ClientFunction<0x5b9120, decltype(skin)> skin;
}

void addSkinnedMeshRows(Rows& rows);
void addMeshDrawingRows(Rows& rows);
void describeMeshDrawing(ImageBuilder& image);
void describeSkinnedMeshes(ImageBuilder& image);

}  // namespace vantorel
