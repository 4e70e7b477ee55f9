#pragma once

// Triangle meshes, the .X loader and mesh picking. Optional results are passed by pointer.

#include <cstdint>
#include <span>

#include "client/platform/d3d/d3d9.h"
#include "client/platform/mesh/vertex_format.h"

namespace vantorel {

// Only D3DXMESH_32BIT has an effect: buffers are always managed, and optimising always sorts by attribute.
inline constexpr uint32_t D3DXMESH_32BIT = 0x1;
inline constexpr uint32_t D3DXMESH_SYSTEMMEM = 0x110;
inline constexpr uint32_t D3DXMESH_MANAGED = 0x220;
inline constexpr uint32_t D3DXMESHOPT_COMPACT = 0x1000000;
inline constexpr uint32_t D3DXMESHOPT_ATTRSORT = 0x2000000;
inline constexpr uint32_t D3DXMESHOPT_VERTEXCACHE = 0x4000000;

/// In an adjacency array: no face lies across this edge.
inline constexpr uint32_t noNeighbour = 0xffffffff;

struct D3DXATTRIBUTERANGE {
    uint32_t AttribId;
    uint32_t FaceStart;
    uint32_t FaceCount;
    uint32_t VertexStart;
    uint32_t VertexCount;
};

struct D3DXMATERIAL {
    D3DMATERIAL9 MatD3D;
    const char* pTextureFilename;  ///< Points into the same buffer; null without a texture.
};

struct D3DXINTERSECTINFO {
    uint32_t FaceIndex;
    float U;
    float V;
    float Dist;
};

class ID3DXBuffer : public IUnknown {
public:
    /// Null for an empty buffer.
    virtual void* GetBufferPointer() = 0;
    virtual uint32_t GetBufferSize() = 0;

    template <class T>
    T* data() {
        return static_cast<T*>(GetBufferPointer());
    }

protected:
    ~ID3DXBuffer() = default;
};

class ID3DXMesh : public IUnknown {
public:
    /// Sets the vertex format and the buffers; textures, material and states are the caller's.
    virtual HRESULT DrawSubset(uint32_t attribute) = 0;
    virtual uint32_t GetNumFaces() = 0;
    virtual uint32_t GetNumVertices() = 0;
    virtual uint32_t GetFVF() = 0;
    virtual HRESULT GetDeclaration(D3DVERTEXELEMENT9* declaration) = 0;
    virtual uint32_t GetNumBytesPerVertex() = 0;
    virtual uint32_t GetOptions() = 0;
    virtual HRESULT GetDevice(Out<IDirect3DDevice9> device) = 0;
    /// A null device means the mesh's own.
    virtual HRESULT CloneMeshFVF(uint32_t options, uint32_t fvf, IDirect3DDevice9* device,
                                 Out<ID3DXMesh> clone) = 0;
    virtual HRESULT CloneMesh(uint32_t options, const D3DVERTEXELEMENT9* declaration,
                              IDirect3DDevice9* device, Out<ID3DXMesh> clone) = 0;
    virtual HRESULT GetVertexBuffer(Out<IDirect3DVertexBuffer9> buffer) = 0;
    virtual HRESULT GetIndexBuffer(Out<IDirect3DIndexBuffer9> buffer) = 0;
    virtual HRESULT LockVertexBuffer(uint32_t flags, void*& data) = 0;
    virtual HRESULT UnlockVertexBuffer() = 0;
    virtual HRESULT LockIndexBuffer(uint32_t flags, void*& data) = 0;
    virtual HRESULT UnlockIndexBuffer() = 0;
    /// A loaded mesh has one range for each material that its faces use.
    virtual HRESULT GetAttributeTable(D3DXATTRIBUTERANGE* table, uint32_t* size) = 0;
    virtual HRESULT ConvertPointRepsToAdjacency(const uint32_t*, uint32_t*) { return E_NOTIMPL; }
    virtual HRESULT ConvertAdjacencyToPointReps(const uint32_t*, uint32_t*) { return E_NOTIMPL; }
    /// Writes three neighbours for each face.
    virtual HRESULT GenerateAdjacency(float epsilon, uint32_t* adjacency) = 0;
    virtual HRESULT UpdateSemantics(const D3DVERTEXELEMENT9*) { return E_NOTIMPL; }
    virtual HRESULT LockAttributeBuffer(uint32_t flags, uint32_t*& attributes) = 0;
    virtual HRESULT UnlockAttributeBuffer() { return S_OK; }
    virtual HRESULT Optimize(uint32_t flags, const uint32_t* adjacencyIn, uint32_t* adjacencyOut,
                             uint32_t* faceRemap, ComPtr<ID3DXBuffer>* vertexRemap,
                             Out<ID3DXMesh> optimized) = 0;
    /// Sorts the faces by attribute and rebuilds the attribute table. Vertices stay where they are.
    virtual HRESULT OptimizeInplace(uint32_t flags, const uint32_t* adjacencyIn = nullptr,
                                    uint32_t* adjacencyOut = nullptr, uint32_t* faceRemap = nullptr,
                                    ComPtr<ID3DXBuffer>* vertexRemap = nullptr) = 0;
    virtual HRESULT SetAttributeTable(const D3DXATTRIBUTERANGE* table, uint32_t size) = 0;

    // Views that need no lock; they last as long as the mesh is not changed. They are no virtual methods,
    // which would follow SetAttributeTable in the table: every mesh is the platform's own.

    std::span<const D3DXATTRIBUTERANGE> attributeTable() const;
    /// The positions of a face's corners, whatever the vertex format and the index size. False
    /// when the face or one of its vertices does not exist.
    bool faceCorners(uint32_t face, std::array<Vec3, 3>& corners) const;

protected:
    ~ID3DXMesh() = default;
};

/// Loads a text or binary .X file as one mesh, with the frames' transforms applied and the faces
/// sorted by material. `materials` receives an array of D3DXMATERIAL; effects are never read.
HRESULT D3DXLoadMeshFromXA(const char* path, uint32_t options, IDirect3DDevice9* device,
                           ComPtr<ID3DXBuffer>* adjacency, ComPtr<ID3DXBuffer>* materials,
                           ComPtr<ID3DXBuffer>* effectInstances, uint32_t* materialCount,
                           Out<ID3DXMesh> mesh);

/// Meshes are only read: this writes no file.
inline HRESULT D3DXSaveMeshToXA(const char* /*path*/, ID3DXMesh*, const uint32_t* /*adjacency*/,
                                const D3DXMATERIAL*, const void* /*effectInstances*/,
                                uint32_t /*materialCount*/, uint32_t /*format*/) {
    return E_NOTIMPL;
}

/// Gives each vertex the area-weighted mean of the normals of the faces that use its index.
HRESULT D3DXComputeNormals(ID3DXMesh* mesh, const uint32_t* adjacency = nullptr);

/// What a ray meets in a mesh. Everything is 0 after a miss.
struct MeshHits {
    uint32_t count = 0;
    D3DXINTERSECTINFO nearest{};

    explicit operator bool() const { return count != 0; }
};

/// `allHits` receives a D3DXINTERSECTINFO for each hit in face order, or null.
MeshHits D3DXIntersect(const ID3DXMesh* mesh, const Vec3& origin, const Vec3& direction,
                       ComPtr<ID3DXBuffer>* allHits = nullptr);
MeshHits D3DXIntersectSubset(const ID3DXMesh* mesh, uint32_t attribute, const Vec3& origin,
                             const Vec3& direction, ComPtr<ID3DXBuffer>* allHits = nullptr);

}  // namespace vantorel
