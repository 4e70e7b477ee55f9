/*
 * Flattens the object tree of a mesh file into one Model of triangles. readModel() has the tree
 * parsed, gather() collects the Mesh objects with their world matrices and the named materials,
 * and then a MeshConverter for each mesh appends to the same Model. Vertex and material numbers
 * therefore run on from one mesh to the next. Between these steps the data is passed as pointers
 * and views into the tree, which has to outlive them.
 */
#include "client/platform/mesh/x_model.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>

#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/mesh/x_tree.h"

namespace vantorel::xfile {
namespace {

// Marks an unusable or absent index. It fails the bounds checks in vertexAt(), so the matching
// vertex field keeps its default.
constexpr uint32_t noIndex = 0xffffffff;
constexpr size_t mostMaterials = 65536;

using Face = std::vector<uint32_t>;
using MaterialsByName = std::map<std::string_view, const Node*>;

/// Walks the numbers of an object; past their end, or without an object, it reads zeros.
class Numbers {
public:
    // The numbers are borrowed from the node, not copied.
    explicit Numbers(const Node* node) : all_(node ? &node->numbers : nullptr) {}

    float real() { return static_cast<float>(next()); }
    // Braces evaluate their entries from left to right, so x, y and z are read in file order;
    // function arguments would not promise that.
    Vec3 vector() { return {real(), real(), real()}; }
    // Takes three numbers from the object and supplies the alpha itself.
    D3DCOLORVALUE rgb() { return {real(), real(), real(), 1}; }
    D3DCOLORVALUE rgba() { return {real(), real(), real(), real()}; }

    uint32_t index() {
        const double value = next();
        // Converting a double outside the range of uint32_t is undefined, so such values become
        // noIndex. A NaN fails both comparisons and does the same.
        return value > -1 && value < noIndex ? static_cast<uint32_t>(value) : noIndex;
    }

    /// The length of a list. The entries of a list cut short read as zeros, but never more of them
    /// than the object has numbers: those would be zeros too, and would only cost memory.
    uint32_t count() { return countUpTo(size()); }

    // Uses up one number. With a limit of 40, a declared 1e12 gives 40, while values below 1 and
    // NaN give 0.
    uint32_t countUpTo(size_t most) {
        const double value = next();
        return value >= 1 ? static_cast<uint32_t>(std::min(value, static_cast<double>(most))) : 0;
    }

    template <class Read>
    auto list(Read read) {
        // The length has to be read before the first entry. generate() takes a copy of `read`,
        // which works because the lambdas refer to this cursor instead of holding their own.
        std::vector<decltype(read())> items(count());
        std::ranges::generate(items, read);
        return items;
    }

    std::vector<uint32_t> indices() {
        return list([this] { return index(); });
    }

    // Each face is a list with its own length: the numbers 1, 3, 0, 1, 2 are one face with corners
    // 0, 1 and 2.
    std::vector<Face> faces() {
        return list([this] { return indices(); });
    }

    /// The numbers not yet read.
    size_t left() const { return size() - std::min(position_, size()); }

private:
    size_t size() const { return all_ ? all_->size() : 0; }
    double next() { return position_ < size() ? (*all_)[position_++] : 0; }

    const std::vector<double>* all_;
    size_t position_ = 0;
};

// The node belongs to the tree; the matrix is that of the frame in which the mesh lies.
struct Gathered {
    const Node* node;
    Matrix world;
};

// Walks a frame and, recursively, the frames inside it. A first pass finds the frame's matrix, so
// that it also applies to children standing before it in the file.
void gather(const Node& frame, const Matrix& world, std::vector<Gathered>& meshes,
            MaterialsByName& materials) {
    Matrix local = world;
    for (const Node& child : frame.children) {
        std::array<float, 16> elements;
        // A matrix with fewer than 16 numbers is ignored, where reading it would have filled the
        // rest with zeros.
        if (child.type != "FrameTransformMatrix" || child.numbers.size() < elements.size())
            continue;
        std::ranges::generate(elements, [numbers = Numbers(&child)]() mutable { return numbers.real(); });
        // Multiplied with the parent's matrix and not with `local`, so of several matrices in one
        // frame the last replaces the others.
        local = std::bit_cast<Matrix>(elements) * world;
    }
    for (const Node& child : frame.children) {
        if (child.type == "Frame")
            gather(child, local, meshes, materials);
        if (child.type == "Mesh")
            meshes.push_back({&child, local});
        // Of materials with the same name the last one met wins. The key is a view of the node's
        // name.
        if (child.type == "Material" && !child.name.empty())
            materials[child.name] = &child;
    }
}

// Reads 11 numbers in file order: four for diffuse, one for power, three each for specular and
// emissive. Those missing at the end read as zeros, and the last texture name found is kept.
LoadedMaterial materialOf(const Node& node) {
    LoadedMaterial material;
    Numbers numbers(&node);
    material.colours.Diffuse = numbers.rgba();
    material.colours.Power = numbers.real();
    material.colours.Specular = numbers.rgb();
    material.colours.Emissive = numbers.rgb();
    for (const Node& child : node.children) {
        if ((child.type == "TextureFilename" || child.type == "TextureFileName") && !child.strings.empty())
            material.texture = child.strings.front();
    }
    return material;
}

D3DCOLOR packColour(const D3DCOLORVALUE& colour) {
    const auto byte = [](float value) {
        // Clamps to 0 to 1 and rounds: 0.5 gives 127.5 + 0.5 = 128. fmax turns a NaN into 0 before
        // the conversion.
        return static_cast<uint32_t>(std::fmin(std::fmax(value, 0.0f), 1.0f) * 255 + 0.5f);
    };
    return byte(colour.a) << 24 | byte(colour.r) << 16 | byte(colour.g) << 8 | byte(colour.b);
}

/// Adds one Mesh object to the model.
class MeshConverter {
public:
    MeshConverter(Model& model, const Gathered& mesh)
        : model_(model), node_(*mesh.node), world_(mesh.world) {}

    // Geometry comes first because the colours are sized by the positions. The fans come last
    // because vertexAt() copies from the lists that the children fill, in whatever order those
    // stand.
    void convert(const MaterialsByName& named) {
        readGeometry();
        if (node_.numbers.empty())
            return;
        bool listed = false;
        for (const Node& child : node_.children) {
            if (child.type == "MeshNormals")
                readNormals(child);
            if (child.type == "MeshTextureCoords")
                readTextureCoordinates(child);
            if (child.type == "MeshVertexColors")
                readColours(child);
            if (child.type == "MeshMaterialList")
                readMaterials(child, named);
            listed = listed || child.type == "MeshMaterialList";
        }
        // A mesh without a material list gets one grey material. It lands at firstMaterial_, so
        // attributeOf() finds it for all faces.
        if (!listed)
            model_.materials.emplace_back().colours.Diffuse = {0.5f, 0.5f, 0.5f, 1};
        for (size_t face = 0; face < faces_.size(); ++face)
            addFan(face);
    }

private:
    /// The position and the normal that a face's corner names.
    using Corner = std::pair<uint32_t, uint32_t>;

    // The format is the union over all meshes of the model: if one has normals, the vertices of
    // the others have the field too, with its default value.
    void readGeometry() {
        firstMaterial_ = model_.materials.size();
        Numbers numbers(&node_);
        positions_ = numbers.list([&] { return transformCoord(numbers.vector(), world_); });
        faces_ = numbers.faces();
        for (const Node& child : node_.children) {
            if (child.type == "MeshNormals")
                model_.fvf |= D3DFVF_NORMAL;
            if (child.type == "MeshTextureCoords")
                model_.fvf |= D3DFVF_TEX1;
            if (child.type == "MeshVertexColors")
                model_.fvf |= D3DFVF_DIFFUSE;
        }
    }

    void readNormals(const Node& child) {
        Numbers numbers(&child);
        normals_ = numbers.list([&] {
            Vec3 normal = transformNormal(numbers.vector(), world_);
            // Normalized after the transformation, since a matrix that scales changes the length.
            return D3DXVec3Normalize(normal, normal);
        });
        normalFaces_ = numbers.faces();
    }

    /// A pair cut short by the end of the numbers leaves its position without coordinates.
    void readTextureCoordinates(const Node& child) {
        Numbers numbers(&child);
        const size_t count = numbers.count();
        // A declared 5 with 7 numbers left gives three whole pairs, and the positions from the
        // fourth on keep the default.
        uvs_.resize(std::min(count, numbers.left() / 2));
        for (Vec2& uv : uvs_)
            uv = {numbers.real(), numbers.real()};
    }

    void readColours(const Node& child) {
        Numbers numbers(&child);
        // Positions that the list does not mention stay opaque white.
        colours_.assign(positions_.size(), 0xffffffff);
        for (uint32_t left = numbers.count(); left > 0; --left) {
            const uint32_t point = numbers.index();
            // Read before the point is checked, so an unusable point does not shift the entries
            // after it.
            const D3DCOLOR colour = packColour(numbers.rgba());
            if (point < colours_.size())
                colours_[point] = colour;
        }
    }

    void readMaterials(const Node& list, const MaterialsByName& named) {
        std::vector<LoadedMaterial>& materials = model_.materials;
        // Later than firstMaterial_ when an earlier list of the same mesh has already added
        // materials.
        const size_t listStart = materials.size();
        Numbers numbers(&list);
        // All-zero materials fill the list up to its declared length, held to a number that no file's
        // meshes together need.
        const size_t declared = numbers.countUpTo(mostMaterials - std::min(listStart, mostMaterials));
        // Follows the declared number of materials in the object, so the two reads cannot change
        // places.
        faceMaterials_ = numbers.indices();
        for (const Node& child : list.children) {
            if (child.type == "Material")
                materials.push_back(materialOf(child));
        }
        // Referenced materials come after those written inside the list. gather() has finished by
        // now, so a name may be defined anywhere among the frames it walked.
        for (const std::string_view name : list.references) {
            if (const auto found = named.find(name); found != named.end())
                materials.push_back(materialOf(*found->second));
        }
        // Faces need a material even when the list declares none.
        materials.resize(
            std::max({materials.size(), listStart + declared, firstMaterial_ + !faces_.empty()}));
    }

    /// A short list repeats its last entry. An index past the mesh's materials means the last of them:
    /// unchecked, drawing its subset would read past the end of the material table.
    uint32_t attributeOf(size_t face) const {
        // With the list {0, 2}, face 5 takes the entry 2. If the mesh's materials start at 3 that
        // means material 5, or 4 when the model has just five. There is at least one by then, from
        // readMaterials() or from convert().
        const size_t listed =
            faceMaterials_.empty() ? 0 : faceMaterials_[std::min(face, faceMaterials_.size() - 1)];
        return static_cast<uint32_t>(std::min(firstMaterial_ + listed, model_.materials.size() - 1));
    }

    /// A position is split into one vertex for each normal it is used with.
    uint32_t vertexAt(size_t face, size_t corner) {
        const uint32_t point = faces_[face][corner];
        const bool hasNormal = face < normalFaces_.size() && corner < normalFaces_[face].size();
        const uint32_t normal = hasNormal ? normalFaces_[face][corner] : noIndex;
        // The new number is the model's vertex count before the vertex is added, so it is also its
        // place in the array. The map belongs to one converter, so meshes do not share vertices.
        const auto [entry, isNew] =
            vertices_.try_emplace({point, normal}, static_cast<uint32_t>(model_.vertices.size()));
        if (isNew) {
            Vertex& vertex = model_.vertices.emplace_back();
            // Positions, normals, colours and texture coordinates are checked separately, as each
            // list may be shorter than the faces assume.
            if (point < positions_.size())
                vertex.position = positions_[point];
            if (normal < normals_.size())
                vertex.normal = normals_[normal];
            if (point < colours_.size())
                vertex.diffuse = colours_[point];
            if (point < uvs_.size())
                vertex.uv = uvs_[point];
        }
        return entry->second;
    }

    // Splits a polygon into triangles around its first corner: five corners give 0 1 2, 0 2 3 and
    // 0 3 4. Fewer than three give none. One attribute per triangle keeps the indices at three
    // times the attributes.
    void addFan(size_t face) {
        for (size_t last = 2; last < faces_[face].size(); ++last) {
            for (const size_t corner : {size_t{0}, last - 1, last})
                model_.indices.push_back(vertexAt(face, corner));
            model_.attributes.push_back(attributeOf(face));
        }
    }

    Model& model_;
    const Node& node_;
    const Matrix& world_;
    std::vector<Vec3> positions_;
    std::vector<D3DCOLOR> colours_;
    std::vector<Vec2> uvs_;
    std::vector<Face> faces_;
    std::vector<Vec3> normals_;
    std::vector<Face> normalFaces_;
    std::vector<uint32_t> faceMaterials_;
    // Where this mesh's materials start in the model; the file's own material indices count from
    // here.
    size_t firstMaterial_ = 0;
    std::map<Corner, uint32_t> vertices_;
};

}  // namespace

// Gives nothing when the tree cannot be read or holds no mesh. `root` stays alive to the end of
// the function, as `meshes` and `named` point into it.
std::optional<Model> readModel(std::string_view image) {
    const std::optional<Node> root = readTree(image);
    if (!root)
        return std::nullopt;
    std::vector<Gathered> meshes;
    MaterialsByName named;
    gather(*root, Matrix::identity(), meshes, named);
    if (meshes.empty())
        return std::nullopt;

    Model model;
    for (const Gathered& mesh : meshes)
        MeshConverter(model, mesh).convert(named);
    return model;
}

}  // namespace vantorel::xfile
