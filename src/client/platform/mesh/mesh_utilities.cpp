// Attribute sorting, adjacency, normals and picking.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numeric>

#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/mesh/mesh_object.h"

namespace vantorel {
namespace d3d {
namespace {

// Stands in when GenerateAdjacency() is given a width that is not above zero, by which quantize()
// could not divide.
constexpr float defaultWeldEpsilon = 1e-6f;

/// The grid line nearest to a coordinate, the quotient taken in floats. Those too far out for a 64-bit line
/// number share the last line, where the conversion would overflow.
int64_t quantize(float coordinate, float epsilon) {
    // Just below 2^63, which is about 9.22e18.
    constexpr float limit = 9e18f;
    return std::llround(std::fmin(std::fmax(coordinate / epsilon, -limit), limit));
}

/// The adjacency of the faces in their new order. `in` and `out` may be the same array.
void remapAdjacency(std::span<const uint32_t> order, const uint32_t* in, uint32_t* out) {
    // The inverse of `order`: {2, 0, 1} gives {1, 2, 0}, because old face 2 is now face 0.
    std::vector<uint32_t> newNumber(order.size());
    for (uint32_t face = 0; face < order.size(); ++face)
        newNumber[order[face]] = face;
    // The result is gathered apart and copied at the end, so that sharing one array does not
    // overwrite entries still to be read.
    std::vector<uint32_t> remapped(3 * order.size(), noNeighbour);
    for (size_t edge = 0; in && edge < remapped.size(); ++edge) {
        // New edge 4 is edge 1 of new face 1, so it is read from edge 1 of old face order[1].
        const uint32_t neighbour = in[3 * size_t{order[edge / 3]} + edge % 3];
        // A value that is no face number has no new number either, and the edge keeps noNeighbour.
        if (neighbour < order.size())
            remapped[edge] = newNumber[neighbour];
    }
    std::ranges::copy(remapped, out);
}

}  // namespace

// `order` must name each face once. Indices and attributes are copied first, because the new order
// is written over the old one in the same storage.
void Mesh::reorderFaces(std::span<const uint32_t> order) {
    std::vector<uint32_t> oldIndices(numCorners());
    for (size_t corner = 0; corner < oldIndices.size(); ++corner)
        oldIndices[corner] = index(corner);
    const std::vector<uint32_t> oldAttributes = attributes_;
    for (size_t face = 0; face < order.size(); ++face) {
        attributes_[face] = oldAttributes[order[face]];
        for (size_t corner = 0; corner < 3; ++corner)
            setIndex(3 * face + corner, oldIndices[3 * size_t{order[face]} + corner]);
    }
    changed();
}

// Makes one range for each run of equal attributes: {0, 0, 1} gives faces 0 to 1 and face 2. The
// vertex range spans the lowest to the highest index used, so indices between 4 and 9 give start 4
// and count 6, even if some in between are unused.
void Mesh::buildAttributeTable() {
    attributeTable_.clear();
    for (uint32_t face = 0; face < numFaces();) {
        const uint32_t first = face;
        // Opposite extremes, so that the first corner replaces both. A run has at least one face,
        // so they do not survive the loop.
        uint32_t lowest = UINT32_MAX;
        uint32_t highest = 0;
        for (; face < numFaces() && attributes_[face] == attributes_[first]; ++face) {
            for (size_t corner = 3 * size_t{face}; corner < 3 * size_t{face} + 3; ++corner) {
                lowest = std::min(lowest, index(corner));
                highest = std::max(highest, index(corner));
            }
        }
        attributeTable_.push_back({attributes_[first], first, face - first, lowest, highest + 1 - lowest});
    }
}

// Sorts the faces by attribute whatever the flags are, and leaves the vertices where they are. The
// optional outputs describe the move from the old face order to the new one.
HRESULT Mesh::OptimizeInplace(uint32_t, const uint32_t* adjacencyIn, uint32_t* adjacencyOut,
                              uint32_t* faceRemap, ComPtr<ID3DXBuffer>* vertexRemap) {
    std::vector<uint32_t> order(numFaces());
    std::iota(order.begin(), order.end(), 0u);
    // Attributes {1, 0, 1, 0} give the order {1, 3, 0, 2}: being stable, the sort keeps faces of
    // one attribute in their former sequence.
    std::ranges::stable_sort(order, {}, [this](uint32_t face) { return attributes_[face]; });
    reorderFaces(order);
    // Has to follow the reordering, since it reads the sorted attributes and indices.
    buildAttributeTable();

    if (faceRemap)
        std::ranges::copy(order, faceRemap);
    // Without an input adjacency the output is filled with noNeighbour.
    if (adjacencyOut)
        remapAdjacency(order, adjacencyIn, adjacencyOut);
    // No vertex has moved, so the map sends each one to itself.
    if (vertexRemap) {
        *vertexRemap = makeBuffer(sizeof(uint32_t) * numVertices_);
        uint32_t* vertices = (*vertexRemap)->data<uint32_t>();
        std::iota(vertices, vertices + numVertices_, 0u);
    }
    return S_OK;
}

/// For each vertex, the first one on the same point of a grid of that width.
std::vector<uint32_t> Mesh::weldVertices(float epsilon) const {
    std::map<std::array<int64_t, 3>, uint32_t> firstAt;
    std::vector<uint32_t> representatives(numVertices_);
    for (uint32_t vertex = 0; vertex < numVertices_; ++vertex) {
        const Vec3 p = position(vertex);
        const std::array point{quantize(p.x, epsilon), quantize(p.y, epsilon), quantize(p.z, epsilon)};
        // try_emplace leaves an existing entry alone, so later vertices on the point receive the
        // number of the first.
        representatives[vertex] = firstAt.try_emplace(point, vertex).first->second;
    }
    return representatives;
}

// Writes three entries per face, one for each edge: the face on the other side, or noNeighbour.
// Vertices are compared by welded place, so faces that have their own copies of a corner can still
// be neighbours.
HRESULT Mesh::GenerateAdjacency(float epsilon, uint32_t* adjacency) {
    if (!adjacency)
        return D3DERR_INVALIDCALL;
    const std::vector<uint32_t> welded = weldVertices(epsilon > 0 ? epsilon : defaultWeldEpsilon);

    // An edge is numbered like the corner it starts from. Sorting brings those that coincide together.
    struct Edge {
        std::pair<uint32_t, uint32_t> ends;
        uint32_t number;
    };
    std::vector<Edge> edges;
    for (uint32_t corner = 0; corner < numCorners(); ++corner) {
        const uint32_t from = index(corner);
        // The third edge of a face closes the triangle: from corner 5 it leads back to corner 3.
        const uint32_t to = index(corner % 3 == 2 ? corner - 2 : corner + 1);
        // Indices past the vertices would read outside `welded`, so their edges are left out.
        // minmax drops the direction, since two neighbours may run along their common edge in
        // opposite ways.
        if (from < numVertices_ && to < numVertices_)
            edges.push_back({std::minmax(welded[from], welded[to]), corner});
    }
    std::ranges::sort(edges, {}, &Edge::ends);

    std::fill_n(adjacency, numCorners(), noNeighbour);
    for (size_t first = 0, end = 0; first < edges.size(); first = end) {
        while (end < edges.size() && edges[end].ends == edges[first].ends)
            ++end;
        // An edge with one face is a border, and with three or more there is no single neighbour
        // to name. Both keep noNeighbour.
        if (end - first != 2)
            continue;
        // Dividing an edge's number by 3 gives its face: when edges 2 and 4 coincide, entry 2
        // becomes face 1 and entry 4 becomes face 0.
        adjacency[edges[first].number] = edges[first + 1].number / 3;
        adjacency[edges[first + 1].number] = edges[first].number / 3;
    }
    return S_OK;
}

HRESULT Mesh::computeNormals() {
    if (!layout_.normal)
        return D3DERR_INVALIDCALL;
    std::vector<Vec3> sums(numVertices_);
    std::array<Vec3, 3> p;
    for (uint32_t face = 0; face < numFaces(); ++face) {
        if (!faceCorners(face, p))
            continue;
        Vec3 normal;
        // The cross product is left at its full length, twice the area of the triangle, so larger
        // faces weigh more in the sum.
        D3DXVec3Cross(normal, p[1] - p[0], p[2] - p[0]);
        for (size_t corner = 0; corner < 3; ++corner)
            sums[index(3 * size_t{face} + corner)] += normal;
    }
    for (uint32_t vertex = 0; vertex < numVertices_; ++vertex) {
        Vec3 normal;
        D3DXVec3Normalize(normal, sums[vertex]);
        std::memcpy(vertexData(vertex) + layout_.normal.offset, &normal, sizeof normal);
    }
    changed();
    return S_OK;
}

// Tests the faces one by one, counting all hits and keeping the nearest. Of two hits at the same
// distance the lower face number stays.
MeshHits Mesh::intersect(std::optional<uint32_t> subset, const Vec3& origin, const Vec3& direction,
                         ComPtr<ID3DXBuffer>* allHits) const {
    MeshHits hits;
    std::vector<D3DXINTERSECTINFO> listed;
    std::array<Vec3, 3> p;
    for (uint32_t face = 0; face < numFaces(); ++face) {
        if ((subset && attributes_[face] != *subset) || !faceCorners(face, p))
            continue;
        D3DXINTERSECTINFO hit{face, 0, 0, 0};
        if (!D3DXIntersectTri(p[0], p[1], p[2], origin, direction, &hit.U, &hit.V, &hit.Dist))
            continue;
        // The first hit is taken without looking at the distance `nearest` started with.
        if (hits.count++ == 0 || hit.Dist < hits.nearest.Dist)
            hits.nearest = hit;
        if (allHits)
            listed.push_back(hit);
    }
    // Without hits `allHits` is left as it was; pick() has already set it to null.
    if (!listed.empty()) {
        *allHits = makeBuffer(listed.size() * sizeof(D3DXINTERSECTINFO));
        std::ranges::copy(listed, (*allHits)->data<D3DXINTERSECTINFO>());
    }
    return hits;
}

}  // namespace d3d

namespace {

// Clears the list before looking at the mesh, so a null mesh does not leave an earlier result
// behind. The cast is unchecked: the mesh has to be a d3d::Mesh.
MeshHits pick(const ID3DXMesh* mesh, std::optional<uint32_t> subset, const Vec3& origin,
              const Vec3& direction, ComPtr<ID3DXBuffer>* allHits) {
    if (allHits)
        *allHits = nullptr;
    return mesh ? static_cast<const d3d::Mesh*>(mesh)->intersect(subset, origin, direction, allHits)
                : MeshHits{};
}

}  // namespace

// The adjacency goes unread. Normals are summed by vertex index, so separate vertices at one place
// keep separate normals.
HRESULT D3DXComputeNormals(ID3DXMesh* mesh, const uint32_t*) {
    return mesh ? static_cast<d3d::Mesh*>(mesh)->computeNormals() : D3DERR_INVALIDCALL;
}

MeshHits D3DXIntersect(const ID3DXMesh* mesh, const Vec3& origin, const Vec3& direction,
                       ComPtr<ID3DXBuffer>* allHits) {
    return pick(mesh, std::nullopt, origin, direction, allHits);
}

MeshHits D3DXIntersectSubset(const ID3DXMesh* mesh, uint32_t attribute, const Vec3& origin,
                             const Vec3& direction, ComPtr<ID3DXBuffer>* allHits) {
    return pick(mesh, attribute, origin, direction, allHits);
}

}  // namespace vantorel
