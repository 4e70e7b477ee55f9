/*
 * Holds a triangle mesh as a device's vertex and index buffers plus one attribute number per face,
 * behind the ID3DXMesh interface. A corner is numbered 3 * face + 0, 1 or 2, and its index names a
 * vertex. Callers either lock the buffers or write straight to their storage and then call
 * changed(). OptimizeInplace() sorts the faces by attribute and builds the attribute table from
 * that order, so later writes to indices or attributes leave the table describing the old faces.
 */
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "client/platform/mesh/d3dx_mesh.h"

namespace vantorel::d3d {

/// The most vertices that 16-bit indices can name.
inline constexpr uint32_t maxShortIndexVertices = 65536;

/// A zero-filled buffer.
ComPtr<ID3DXBuffer> makeBuffer(size_t size);

// The constructor is private, so outside code gets a mesh from create(), where a failure to make
// the buffers can be answered with null.
class Mesh final : public Com<ID3DXMesh> {
public:
    /// Gives up the vertex buffer, the index buffer and the device, in that order.
    ~Mesh() override;

    /// A zero-filled mesh; null when the device cannot make its buffers.
    static ComPtr<Mesh> create(IDirect3DDevice9& device, uint32_t options, uint32_t fvf, uint32_t numFaces,
                               uint32_t numVertices);

    HRESULT DrawSubset(uint32_t attribute) override;
    uint32_t GetNumFaces() override { return numFaces(); }
    uint32_t GetNumVertices() override { return numVertices_; }
    uint32_t GetFVF() override { return fvf_; }
    HRESULT GetDeclaration(D3DVERTEXELEMENT9* declaration) override;
    uint32_t GetNumBytesPerVertex() override { return layout_.stride; }
    uint32_t GetOptions() override { return options_; }
    HRESULT GetDevice(Out<IDirect3DDevice9> device) override;
    HRESULT CloneMeshFVF(uint32_t options, uint32_t fvf, IDirect3DDevice9* device,
                         Out<ID3DXMesh> clone) override;
    HRESULT CloneMesh(uint32_t options, const D3DVERTEXELEMENT9* declaration, IDirect3DDevice9* device,
                      Out<ID3DXMesh> clone) override;
    HRESULT GetVertexBuffer(Out<IDirect3DVertexBuffer9> buffer) override;
    HRESULT GetIndexBuffer(Out<IDirect3DIndexBuffer9> buffer) override;
    // In Direct3D 9 an offset and a size of zero lock the whole buffer.
    HRESULT LockVertexBuffer(uint32_t flags, void*& data) override {
        return vertexBuffer_->Lock(0, 0, data, flags);
    }
    HRESULT UnlockVertexBuffer() override { return vertexBuffer_->Unlock(); }
    HRESULT LockIndexBuffer(uint32_t flags, void*& data) override {
        return indexBuffer_->Lock(0, 0, data, flags);
    }
    HRESULT UnlockIndexBuffer() override { return indexBuffer_->Unlock(); }
    HRESULT GetAttributeTable(D3DXATTRIBUTERANGE* table, uint32_t* size) override;
    HRESULT GenerateAdjacency(float epsilon, uint32_t* adjacency) override;
    HRESULT LockAttributeBuffer(uint32_t flags, uint32_t*& attributes) override;
    HRESULT Optimize(uint32_t flags, const uint32_t* adjacencyIn, uint32_t* adjacencyOut, uint32_t* faceRemap,
                     ComPtr<ID3DXBuffer>* vertexRemap, Out<ID3DXMesh> optimized) override;
    HRESULT OptimizeInplace(uint32_t flags, const uint32_t* adjacencyIn, uint32_t* adjacencyOut,
                            uint32_t* faceRemap, ComPtr<ID3DXBuffer>* vertexRemap) override;
    HRESULT SetAttributeTable(const D3DXATTRIBUTERANGE* table, uint32_t size) override;
    // A view of the member vector: rebuilding the table leaves an older span dangling.
    std::span<const D3DXATTRIBUTERANGE> attributeTable() const { return attributeTable_; }
    // On false the face has to be left out, as computeNormals() and intersect() do.
    bool faceCorners(uint32_t face, std::array<Vec3, 3>& corners) const;

    // Direct access to the buffers' storage. Writes reach the renderer after changed().

    std::byte* vertexData(size_t vertex = 0) const { return vertexData_ + vertex * layout_.stride; }
    Vec3 position(uint32_t vertex) const;
    // Corner 7 is the second corner of face 2, since 7 / 3 is 2 and 7 % 3 is 1.
    uint32_t index(size_t corner) const;
    void setIndex(size_t corner, uint32_t vertex);
    // Writable, but of fixed length: the number of entries is the number of faces.
    std::span<uint32_t> attributes() { return attributes_; }
    void changed();

    HRESULT computeNormals();
    // Without a subset the faces of all attributes are tested.
    MeshHits intersect(std::optional<uint32_t> subset, const Vec3& origin, const Vec3& direction,
                       ComPtr<ID3DXBuffer>* allHits) const;

private:
    Mesh(IDirect3DDevice9& device, uint32_t options, uint32_t fvf, uint32_t numFaces, uint32_t numVertices);

    // The face count is not stored apart, so resizing attributes_ would change it, and
    // numCorners() with it.
    uint32_t numFaces() const { return static_cast<uint32_t>(attributes_.size()); }
    size_t numCorners() const { return 3 * attributes_.size(); }
    uint32_t indexSize() const { return options_ & D3DXMESH_32BIT ? 4 : 2; }
    bool createBuffers();
    void drawRange(const D3DXATTRIBUTERANGE& range);
    // `order[n]` is the old number of the face that becomes face n.
    void reorderFaces(std::span<const uint32_t> order);
    // Expects faces of one attribute to stand together; otherwise that attribute gets several
    // ranges.
    void buildAttributeTable();
    std::vector<uint32_t> weldVertices(float epsilon) const;

    ComPtr<IDirect3DDevice9> device_;
    uint32_t options_;
    uint32_t fvf_;
    Elements layout_;
    uint32_t numVertices_;
    ComPtr<IDirect3DVertexBuffer9> vertexBuffer_;
    ComPtr<IDirect3DIndexBuffer9> indexBuffer_;
    // With a stride of 32, vertex 3 starts 96 bytes from here.
    std::byte* vertexData_ = nullptr;
    std::byte* indexData_ = nullptr;
    std::vector<uint32_t> attributes_;  ///< One for each face.
    std::vector<D3DXATTRIBUTERANGE> attributeTable_;
};

}  // namespace vantorel::d3d
