/*
 * Implements the mesh object: its vertex and index buffers, an attribute number for each face, and
 * a table of face ranges for drawing by attribute. Mesh::create is the way in, and it hands out a
 * mesh only when both buffers exist, so the other methods use them unchecked. Vertices and indices
 * are read and written through pointers taken once at creation, without locking, and CloneMeshFVF
 * ends its writing with changed(). Cloning copies vertices element by element between formats, and
 * Optimize works on such a clone.
 */
#include "client/platform/mesh/mesh_object.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace vantorel::d3d {
namespace {

// A block of bytes that start as zero. Its size is fixed at construction, so pointers into it hold
// for as long as the buffer lives.
class Buffer final : public Com<ID3DXBuffer> {
public:
    explicit Buffer(size_t size) : bytes_(size) {}

    void* GetBufferPointer() override { return bytes_.empty() ? nullptr : bytes_.data(); }
    uint32_t GetBufferSize() override { return static_cast<uint32_t>(bytes_.size()); }

private:
    std::vector<std::byte> bytes_;
};

/// A buffer's storage stays where it is for as long as the buffer lives.
std::byte* storageOf(IDirect3DBuffer9& buffer) {
    void* data = nullptr;
    buffer.Lock(0, 0, data);
    buffer.Unlock();
    return static_cast<std::byte*>(data);
}

// Copies one vertex between formats. An element goes over only if both formats have it, and only
// as many bytes as the smaller one holds: 12 bytes of texture coordinates going into 8 lose the
// last 4. Apart from the diffuse colour, what the source lacks is left unwritten.
void convertVertex(const std::byte* from, const Elements& had, std::byte* to, const Elements& gets) {
    const auto copy = [&](Elements::Element source, Elements::Element target) {
        if (source && target)
            std::memcpy(to + target.offset, from + source.offset, std::min(source.size, target.size));
    };
    copy(had.position, gets.position);
    copy(had.normal, gets.normal);
    // A vertex that had no diffuse colour becomes opaque white.
    if (gets.diffuse && !had.diffuse)
        std::memset(to + gets.diffuse.offset, 0xff, gets.diffuse.size);
    copy(had.diffuse, gets.diffuse);
    copy(had.specular, gets.specular);
    for (size_t set = 0; set < had.textures.size(); ++set)
        copy(had.textures[set], gets.textures[set]);
}

}  // namespace

ComPtr<ID3DXBuffer> makeBuffer(size_t size) {
    return ComPtr<ID3DXBuffer>::adopt(new Buffer(size));
}

// Makes no buffers, as a constructor could not report the failure; create does that next. Every
// face starts with attribute 0.
Mesh::Mesh(IDirect3DDevice9& device, uint32_t options, uint32_t fvf, uint32_t numFaces, uint32_t numVertices)
    : device_(&device), options_(options), fvf_(fvf), layout_(elementsOf(fvf)), numVertices_(numVertices),
      attributes_(numFaces) {}

// Assigned in this order so that the buffers are let go before the device that made them, however
// the members are declared.
Mesh::~Mesh() {
    vertexBuffer_ = nullptr;
    indexBuffer_ = nullptr;
    device_ = nullptr;
}

ComPtr<Mesh> Mesh::create(IDirect3DDevice9& device, uint32_t options, uint32_t fvf, uint32_t numFaces,
                          uint32_t numVertices) {
    auto mesh = ComPtr<Mesh>::adopt(new Mesh(device, options, fvf, numFaces, numVertices));
    return mesh->createBuffers() ? mesh : ComPtr<Mesh>{};
}

bool Mesh::createBuffers() {
    // Worked out in 64 bits so that the limit below sees the true size: 200,000,000 vertices of 32
    // bytes are 6,400,000,000 bytes and are refused. The minimum of 1 gives an empty mesh real
    // buffers too.
    const uint64_t vertexBytes = std::max<uint64_t>(uint64_t{layout_.stride} * numVertices_, 1);
    const uint64_t indexBytes = std::max<uint64_t>(numCorners() * indexSize(), 1);
    // Cut to the 32 bits of a buffer's length, a file's counts would give buffers too small for what is
    // written into them.
    if (std::max(vertexBytes, indexBytes) > std::numeric_limits<uint32_t>::max())
        return false;
    device_->CreateVertexBuffer(static_cast<uint32_t>(vertexBytes), 0, fvf_, D3DPOOL_MANAGED, vertexBuffer_);
    device_->CreateIndexBuffer(static_cast<uint32_t>(indexBytes), 0,
                               indexSize() == 4 ? D3DFMT_INDEX32 : D3DFMT_INDEX16, D3DPOOL_MANAGED,
                               indexBuffer_);
    // Without a buffer the device refused to make, the mesh's data would be written through a null one.
    if (!vertexBuffer_ || !indexBuffer_)
        return false;
    vertexData_ = storageOf(*vertexBuffer_);
    indexData_ = storageOf(*indexBuffer_);
    return true;
}

Vec3 Mesh::position(uint32_t vertex) const {
    Vec3 result{};
    std::memcpy(static_cast<void*>(&result), vertexData(vertex), layout_.position.size);
    return result;
}

// Corners are numbered through the whole mesh, so face 5 has corners 15 to 17. The corner is not
// checked here.
uint32_t Mesh::index(size_t corner) const {
    if (indexSize() == 4)
        return reinterpret_cast<const uint32_t*>(indexData_)[corner];
    return reinterpret_cast<const uint16_t*>(indexData_)[corner];
}

void Mesh::setIndex(size_t corner, uint32_t vertex) {
    if (indexSize() == 4) {
        reinterpret_cast<uint32_t*>(indexData_)[corner] = vertex;
    } else {
        // Keeps just the low 16 bits, so vertex 65536 would become 0; callers must keep to what
        // the index size can hold.
        reinterpret_cast<uint16_t*>(indexData_)[corner] = static_cast<uint16_t>(vertex);
    }
}

// After a false result, the corners before the bad one may already have been overwritten.
bool Mesh::faceCorners(uint32_t face, std::array<Vec3, 3>& corners) const {
    if (face >= numFaces())
        return false;
    for (size_t corner = 0; corner < 3; ++corner) {
        const uint32_t vertex = index(3 * size_t{face} + corner);
        if (vertex >= numVertices_)
            return false;
        corners[corner] = position(vertex);
    }
    return true;
}

void Mesh::changed() {
    vertexBuffer_->Unlock();
    indexBuffer_->Unlock();
}

void Mesh::drawRange(const D3DXATTRIBUTERANGE& range) {
    // The start is counted in indices, not faces: a range from face 10 starts at index 30.
    device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, range.VertexStart, range.VertexCount,
                                  3 * range.FaceStart, range.FaceCount);
}

HRESULT Mesh::DrawSubset(uint32_t attribute) {
    device_->SetFVF(fvf_);
    device_->SetStreamSource(0, vertexBuffer_, 0, layout_.stride);
    device_->SetIndices(indexBuffer_);
    for (const D3DXATTRIBUTERANGE& range : attributeTable_) {
        if (range.AttribId == attribute && range.FaceCount != 0)
            drawRange(range);
    }
    // A table that is not empty decides alone, even when no range matched; the attributes of the
    // faces are then not looked at.
    if (!attributeTable_.empty())
        return S_OK;

    // Without a table, each run of neighbouring faces with the attribute is one draw call. For
    // attributes 1, 0, 0, 1 and attribute 0, the run starts at face 1 and has 2 faces. The face
    // that ends a run is known not to match, so the loop may step over it.
    for (uint32_t face = 0; face < numFaces(); ++face) {
        const uint32_t first = face;
        while (face < numFaces() && attributes_[face] == attribute)
            ++face;
        if (face > first)
            drawRange({attribute, first, face - first, 0, numVertices_});
    }
    return S_OK;
}

HRESULT Mesh::GetDeclaration(D3DVERTEXELEMENT9* declaration) {
    return declaration ? D3DXDeclaratorFromFVF(fvf_, declaration) : D3DERR_INVALIDCALL;
}

HRESULT Mesh::GetDevice(Out<IDirect3DDevice9> device) {
    device.share(device_);
    return S_OK;
}

HRESULT Mesh::GetVertexBuffer(Out<IDirect3DVertexBuffer9> buffer) {
    buffer.share(vertexBuffer_);
    return S_OK;
}

HRESULT Mesh::GetIndexBuffer(Out<IDirect3DIndexBuffer9> buffer) {
    buffer.share(indexBuffer_);
    return S_OK;
}

HRESULT Mesh::CloneMeshFVF(uint32_t options, uint32_t fvf, IDirect3DDevice9* device, Out<ID3DXMesh> clone) {
    if (!clone)
        return D3DERR_INVALIDCALL;
    ComPtr<Mesh> copy = create(device ? *device : *device_, options, fvf, numFaces(), numVertices_);
    // A clone whose buffers could not be made has nowhere to take the vertices.
    if (!copy)
        return E_OUTOFMEMORY;
    // Short indices cannot number this many vertices, and setIndex would cut them without notice.
    if (numVertices_ > maxShortIndexVertices && !(options & D3DXMESH_32BIT))
        return D3DERR_INVALIDCALL;
    for (uint32_t vertex = 0; vertex < numVertices_; ++vertex)
        convertVertex(vertexData(vertex), layout_, copy->vertexData(vertex), copy->layout_);
    // Vertices keep their numbers, so indices carry over as values, even between 16 and 32 bits.
    // Faces keep their order too, which is why the attribute table can be copied as it is.
    for (size_t corner = 0; corner < numCorners(); ++corner)
        copy->setIndex(corner, index(corner));
    copy->attributes_ = attributes_;
    copy->attributeTable_ = attributeTable_;
    copy->changed();
    clone.adopt(copy.detach());
    return S_OK;
}

HRESULT Mesh::CloneMesh(uint32_t options, const D3DVERTEXELEMENT9* declaration, IDirect3DDevice9* device,
                        Out<ID3DXMesh> clone) {
    return CloneMeshFVF(options, fvfOfDeclaration(declaration), device, clone);
}

// Called with a null table, it gives the size alone, so a caller can make room first; the copy
// itself does not check the room.
HRESULT Mesh::GetAttributeTable(D3DXATTRIBUTERANGE* table, uint32_t* size) {
    if (table)
        std::ranges::copy(attributeTable_, table);
    if (size)
        *size = static_cast<uint32_t>(attributeTable_.size());
    return S_OK;
}

// Takes a copy. An empty table sends DrawSubset back to the attributes of the faces.
HRESULT Mesh::SetAttributeTable(const D3DXATTRIBUTERANGE* table, uint32_t size) {
    attributeTable_ = std::vector(table, table + size);
    return S_OK;
}

// Hands out the live array. Changes to it leave the attribute table as it was, so DrawSubset
// follows the old ranges until the table is rebuilt or replaced.
HRESULT Mesh::LockAttributeBuffer(uint32_t, uint32_t*& attributes) {
    attributes = attributes_.data();
    return S_OK;
}

HRESULT Mesh::Optimize(uint32_t flags, const uint32_t* adjacencyIn, uint32_t* adjacencyOut,
                       uint32_t* faceRemap, ComPtr<ID3DXBuffer>* vertexRemap, Out<ID3DXMesh> optimized) {
    if (!optimized)
        return D3DERR_INVALIDCALL;
    ID3DXMesh* copy = nullptr;
    if (const HRESULT result = CloneMeshFVF(options_, fvf_, device_, copy); result != S_OK)
        return result;
    // The clone is handed over before it is optimised, so it has an owner even if that step fails.
    optimized.adopt(copy);
    return copy->OptimizeInplace(flags, adjacencyIn, adjacencyOut, faceRemap, vertexRemap);
}

}  // namespace vantorel::d3d

namespace vantorel {

std::span<const D3DXATTRIBUTERANGE> ID3DXMesh::attributeTable() const {
    return static_cast<const d3d::Mesh*>(this)->attributeTable();
}

bool ID3DXMesh::faceCorners(uint32_t face, std::array<Vec3, 3>& corners) const {
    // The cast picks Mesh's own method; without it this function would call itself. It is
    // unchecked, so every ID3DXMesh has to be a d3d::Mesh.
    return static_cast<const d3d::Mesh*>(this)->faceCorners(face, corners);
}

}  // namespace vantorel
