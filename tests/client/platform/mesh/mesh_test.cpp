/*
 * Covers the path of a mesh from .X text or binary to a drawn Direct3D object. The XFile tests
 * call the reader directly and look at the merged model, while the MeshTest fixture either loads a
 * file through the public function or builds a mesh from arrays, then works on it. Damaged input
 * is a main theme: false counts, cut files and bad indices must end in a clear failure or in a
 * model whose indices stay in range. Faces are triangles throughout, with one attribute each that
 * names their material.
 */
#include <gmock/gmock.h>

#include "client/platform/mesh/mesh_object.h"
#include "client/platform/mesh/x_model.h"
#include "support/client.h"
#include "support/graphics.h"

namespace vantorel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr uint32_t none = noNeighbour;
const std::string header = "xof 0303txt 0032\n";
// One face with four corners, which the reader splits into two triangles, so a mesh made from this
// has two faces and two attributes. The text stops where child objects may follow.
const std::string quad = "4; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;; 1; 4;0,1,2,3;;";

// As a modelling program writes it: templates, comments, frames, and a material used before it is defined.
const std::string exported = header + R"(
template Mesh { <3D82AB44-62DA-11cf-AB39-0020AF71E433> DWORD nVertices; array Vector vertices[nVertices]; [...] }
Header { 1; 0; 1; }
// A comment with a brace }
Frame Root {
  FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 1.0f,+2,3e0,1;; }
  Frame Inner {
    FrameTransformMatrix { 2,0,0,0, 0,2,0,0, 0,0,2,0, 0,0,0,1;; }
    Mesh Panel { # 3 faces
      4; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;-0.#IND00;;
      3; 3;0,1,2;, 3;0,2,3;, 3;0,1,3;;
      MeshNormals { 2; 0;0;-1;, 0;3;0;; 3; 3;0,0,0;, 3;0,0,0;, 3;1,0,0;; }
      MeshTextureCoords { 4; 0;0;, 1;0;, 1;.5;, 0;1;; }
      MeshVertexColors { 1; 2;1;0.5;0;2;; }
      MeshMaterialList { 2; 2; 1, 0;; Material { 1;0;0;1;; 8; 0;0;0;; 0;0;0;; } { Stone } }
    }
  }
}
Mesh { 3; 0;0;9;, 1;0;9;, 0;1;9;; 1; 3;0,1,2;; }
AnimationSet { Animation { { Root } Mesh { 1; 0;0;0;; 0; } } }
Material Stone { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; TextureFilename { "walls\stone.bmp"; } }
)";

// Builds a small binary file token by token. Each token starts with a 16-bit code, and names,
// strings and lists then carry a 32-bit count before their content. The calls are joined by
// commas, which run from left to right, so the source shows the order of the bytes.
std::string binaryTriangle(bool doubles) {
    ByteWriter file;
    const auto code = [&](uint16_t value) -> ByteWriter& { return file.write(value); };
    const auto name = [&](std::string_view text) {
        code(1).write(static_cast<uint32_t>(text.size())).append(asBytes(text));
    };
    const auto integers = [&](std::initializer_list<uint32_t> values) {
        code(6).write(static_cast<uint32_t>(values.size()));
        for (const uint32_t value : values)
            file.write(value);
    };
    file.append(asBytes(doubles ? "xof 0303bin 0064" : "xof 0303bin 0032"));
    // A template declaration comes first; the reader has to get past it to reach the mesh.
    code(31), name("Vector"), code(10), code(5).zeros(16), code(42), name("x"), code(20), code(11);
    name("Mesh"), code(10), integers({3});
    code(7).write(uint32_t{9});
    // Three points follow as nine numbers, 36 bytes as floats or 72 as doubles. The width must
    // agree with the 0032 or 0064 in the header, as the list itself does not tell it.
    for (const double value : {0., 0., 0., 2.5, 0., 0., 0., -4., 0.})
        doubles ? file.write(value) : file.write(static_cast<float>(value));
    // One face with three corners, 0, 1 and 2. In the material list below, 1, 1, 0 are one
    // material, one face entry and its index.
    integers({1, 3, 0, 1, 2});
    name("MeshMaterialList"), code(10), integers({1, 1, 0}), name("Material"), code(10),
        name("TextureFileName"), code(10);
    // The four closing codes end the texture name, the material, the material list and the mesh.
    code(2).write(uint32_t{5}).append(asBytes("a.png")), code(20), code(11), code(11), code(11), code(11);
    return std::string(asText(file.bytes()));
}

TEST(XFile, MergesAnExportedHierarchyIntoOneModel) {
    const auto model = xfile::readModel(exported);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->fvf, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    // The third face gives its first corner another normal, so point 0 is stored again as vertex
    // 4. The second mesh follows from 5 on.
    EXPECT_THAT(model->indices, ElementsAre(0, 1, 2, 0, 2, 3, 4, 1, 3, 5, 6, 7));
    // The list names materials for two of the three faces, and the third gets 0. The second mesh
    // has no list and takes a default material, added as number 2.
    EXPECT_THAT(model->attributes, ElementsAre(1, 0, 0, 2));

    const xfile::Vertex& corner = model->vertices[2];
    // The inner frame acts before the outer: (1, 1, 0) doubles to (2, 2, 0), and the move by (1,
    // 2, 3) gives (3, 4, 3).
    EXPECT_EQ(corner.position, (Vec3{3, 4, 3}));
    EXPECT_EQ(corner.normal, (Vec3{0, 0, -1}));
    // Alpha 2 is held to 1, and the green of 0.5 becomes 0x80.
    EXPECT_EQ(corner.diffuse, 0xffff8000);
    EXPECT_EQ(corner.uv, (Vec2{1, 0.5f}));
    // The file's (0, 3, 0) is brought to unit length.
    EXPECT_EQ(model->vertices[4].normal, (Vec3{0, 1, 0}));
    // The merged model has one vertex format, so a mesh without colours is filled with white.
    EXPECT_EQ(model->vertices[5].diffuse, 0xffffffff);

    ASSERT_EQ(model->materials.size(), 3u);
    EXPECT_EQ(model->materials[0].colours.Power, 8);
    EXPECT_EQ(model->materials[1].texture, "walls\\stone.bmp");
    EXPECT_EQ(model->materials[2].colours.Diffuse.g, 0.5f);
}

TEST(XFile, ReadsBinaryFilesWithEitherFloatSize) {
    for (const bool doubles : {false, true}) {
        const std::string file = binaryTriangle(doubles);
        const auto model = xfile::readModel(file);
        ASSERT_TRUE(model);
        ASSERT_EQ(model->vertices.size(), 3u);
        EXPECT_EQ(model->vertices[1].position.x, 2.5f);
        EXPECT_EQ(model->vertices[2].position.y, -4);
        EXPECT_EQ(model->materials.at(0).texture, "a.png");
    }
}

TEST(XFile, AFileCutShortConvertsWhatItHolds) {
    // Each start lies just past the mesh's opening brace: 12 characters in the text, or four
    // letters and a two-byte code in the binary. From there on even a cut file must give a model.
    const std::string binary = binaryTriangle(false);
    for (const auto& [whole, meshStart] :
         {std::pair{exported, exported.find("Mesh Panel {") + 12}, {binary, binary.find("Mesh") + 6}}) {
        for (size_t size = 0; size < whole.size(); ++size) {
            const auto model = xfile::readModel(std::string_view(whole).substr(0, size));
            EXPECT_EQ(model.has_value(), size >= meshStart) << size;
            if (!model)
                continue;
            // Whatever the cut, vertex and material numbers must stay inside their arrays, since
            // later steps use them as positions.
            EXPECT_THAT(model->indices, testing::Each(testing::Lt(model->vertices.size())));
            EXPECT_THAT(model->attributes, testing::Each(testing::Lt(model->materials.size())));
        }
    }

    // The second face's last index was cut off and reads as 0; a list longer than its numbers is
    // zeros beyond them.
    auto model = xfile::readModel(header + "Mesh { 4; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;; 2; 3;0,1,2;, 3;0,2");
    ASSERT_TRUE(model);
    EXPECT_THAT(model->indices, ElementsAre(0, 1, 2, 0, 2, 0));
    EXPECT_EQ(model->vertices[1].position, (Vec3{1, 0, 0}));
    // The stated count is far beyond the numbers present, so it must not decide by itself how much
    // is allocated.
    model = xfile::readModel(header + "Mesh { 4000000000; 1;1;1;, 2;2;2");
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->indices.empty());
    // A mesh with no list gets its default material even when it has no faces.
    EXPECT_EQ(model->materials.size(), 1u);
}

// With two materials the highest index is 1, so 7 becomes 1, and -3 ends there too and not at 0.
// The second mesh starts at 2, which shows that both stated materials keep a place though the file
// describes neither.
TEST(XFile, FaceMaterialsAreClampedToTheMeshsOwn) {
    for (const char* list : {"2; 1; 7;", "2; 1; -3;"}) {
        const std::string file =
            header + "Mesh {" + quad + "MeshMaterialList {" + list + "}} Mesh {" + quad + "}";
        EXPECT_THAT(xfile::readModel(file).value().attributes, ElementsAre(1, 1, 2, 2));
    }
}

TEST(XFile, AMeshsChildrenCountInTheirOrder) {
    // A second list of coordinates replaces the first, and its pair cut short gives no coordinates; a
    // second material list adds its materials, and the faces take the last list's indices.
    const std::string file = header + "Mesh {" + quad +
                             "MeshTextureCoords { 4; 1;1;, 1;1;, 1;1;, 1;1;; } "
                             "MeshMaterialList { 1; 1; 0;; Material { 1;0;0;1;; 0; 0;0;0;; 0;0;0;; } } "
                             "MeshMaterialList { 2; 1; 1;; } "
                             "MeshTextureCoords { 2; 0.5;0.25;, 0.75;";
    const xfile::Model model = xfile::readModel(file).value();
    EXPECT_EQ(model.materials.size(), 3u);
    // The index counts from the mesh's first material, not from the second list's first, which
    // would give 2.
    EXPECT_THAT(model.attributes, testing::Each(1u));
    ASSERT_EQ(model.vertices.size(), 4u);
    EXPECT_EQ(std::pair(model.vertices[0].uv.x, model.vertices[0].uv.y), std::pair(0.5f, 0.25f));
    EXPECT_EQ(std::pair(model.vertices[1].uv.x, model.vertices[1].uv.y), std::pair(0.0f, 0.0f));
    EXPECT_EQ(model.fvf, D3DFVF_XYZ | D3DFVF_TEX1);
}

TEST(VertexFormat, DeclaresBlendedVerticesInOrder) {
    // The last of the four blend values is four packed bytes, leaving three float weights. The
    // second texture coordinate has three floats where the first has the usual two.
    const uint32_t fvf =
        D3DFVF_XYZB4 | D3DFVF_LASTBETA_UBYTE4 | D3DFVF_NORMAL | D3DFVF_TEX2 | D3DFVF_TEXCOORDSIZE(1, 3);
    D3DVERTEXELEMENT9 elements[MAX_FVF_DECL_SIZE];
    D3DXDeclaratorFromFVF(fvf, elements);
    const std::tuple<int, D3DDECLTYPE, D3DDECLUSAGE> expected[] = {
        {0, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION},
        {12, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_BLENDWEIGHT},
        {24, D3DDECLTYPE_UBYTE4, D3DDECLUSAGE_BLENDINDICES},
        {28, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL},
        {40, D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD},
        {48, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_TEXCOORD},
    };
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(std::tuple(int{elements[i].Offset}, elements[i].Type, elements[i].Usage), expected[i]);
    // The entry after the last element is the end mark, recognised by its stream number.
    EXPECT_EQ(elements[std::size(expected)].Stream, 0xff);
    // 12 + 12 + 4 + 12 + 8 + 12 bytes make 60.
    EXPECT_EQ(D3DXGetFVFVertexSize(fvf), 60u);
}

class MeshTest : public testing::Test {
protected:
    // Goes through a real file, since the public function takes a name. The results land in the
    // fixture's members, so a second load in one test replaces those of the first.
    HRESULT load(const std::string& content, uint32_t options = D3DXMESH_MANAGED) {
        test::putGameFile("test.x", content);
        return D3DXLoadMeshFromXA("test.x", options, device, &adjacency, &materials, nullptr, &materialCount,
                                  mesh);
    }

    // The number of faces comes from the attributes, so indices must hold three entries for each
    // attribute. Indices are 16 bits wide here, and ones past the last point are stored unchecked,
    // which the picking test relies on.
    ComPtr<d3d::Mesh> build(std::vector<Vec3> points, std::vector<uint32_t> indices,
                            std::vector<uint32_t> attributes) {
        auto built =
            d3d::Mesh::create(*device, 0, D3DFVF_XYZ | D3DFVF_NORMAL,
                              static_cast<uint32_t>(attributes.size()), static_cast<uint32_t>(points.size()));
        // Only the position at the start of each vertex is copied; the normal behind it is not set
        // here.
        for (size_t i = 0; i < points.size(); ++i)
            std::memcpy(built->vertexData(i), &points[i], sizeof(Vec3));
        for (size_t i = 0; i < indices.size(); ++i)
            built->setIndex(i, indices[i]);
        std::ranges::copy(attributes, built->attributes().begin());
        // Called once all direct writes are done and before the mesh is used.
        built->changed();
        return built;
    }

    // Gives three entries a face, one for each edge, with a tolerance of 0 so that only equal
    // points are joined.
    static std::vector<uint32_t> adjacencyOf(ID3DXMesh* of) {
        std::vector<uint32_t> result(3 * of->GetNumFaces());
        of->GenerateAdjacency(0, result.data());
        return result;
    }

    // Declared first and so destroyed last, after the mesh and buffers below have been released.
    ComPtr<IDirect3DDevice9> device = test::makeTestDevice();
    ComPtr<ID3DXMesh> mesh;
    ComPtr<ID3DXBuffer> adjacency;
    ComPtr<ID3DXBuffer> materials;
    uint32_t materialCount = 0;
};

TEST_F(MeshTest, LoadsSortedByMaterialWithNamesAndAdjacency) {
    ASSERT_EQ(load(exported), S_OK);
    ASSERT_EQ(materialCount, 3u);
    EXPECT_EQ(materials->data<D3DXMATERIAL>()[0].pTextureFilename, nullptr);
    EXPECT_STREQ(materials->data<D3DXMATERIAL>()[1].pTextureFilename, "walls\\stone.bmp");
    // Four faces with three 32-bit neighbours each.
    EXPECT_EQ(adjacency->GetBufferSize(), 4 * 12u);
    using testing::FieldsAre;
    // Each row holds attribute, first face, face count, first vertex and vertex count. Faces
    // marked 1, 0, 0, 2 are sorted to 0, 0, 1, 2, so material 0 has two faces over vertices 0 to
    // 4.
    EXPECT_THAT(mesh->attributeTable(),
                ElementsAre(FieldsAre(0, 0, 2, 0, 5), FieldsAre(1, 2, 1, 0, 3), FieldsAre(2, 3, 1, 5, 3)));
}

TEST_F(MeshTest, BadFilesFailWithALogLineAndHandOutNothing) {
    std::string deep;
    // Nesting this deep would exhaust the stack of a reader that calls itself without a limit. The
    // valid mesh before it must not turn the result into a success.
    for (int i = 0; i < 100000; ++i)
        deep += "Frame {";
    const std::string files[] = {
        "xof 0303",
        "xof 0303tzip0032 data",
        header + "Material Lonely { 1;1;1;1; }",
        header + "Mesh {" + quad + "}" + deep,
    };
    for (const std::string& file : files) {
        // Only log text from this load is searched, or the line of an earlier file would satisfy
        // the check.
        const size_t logged = test::logText().size();
        EXPECT_EQ(load(file), E_FAIL) << file.substr(0, 120);
        EXPECT_FALSE(mesh || materials || adjacency);
        EXPECT_THAT(test::logText().substr(logged), HasSubstr("D3DX: test.x not loaded"));
    }
    EXPECT_THAT(test::logText(), HasSubstr("D3DX: .X format 'tzip' (compressed?) not read"));
    // A file that does not exist has its own result, different from one that cannot be read.
    EXPECT_EQ(D3DXLoadMeshFromXA("absent.x", 0, device, nullptr, nullptr, nullptr, nullptr, mesh),
              D3DERR_INVALIDCALL);
}

TEST_F(MeshTest, CountsBeyondTheirNumbersLoadWhatTheFileHolds) {
    // A polygon with n corners gives n - 2 triangles, so the 5 expected for the huge corner count
    // means it was cut to 7 corners. False counts in child objects leave the two faces of the
    // square alone.
    const std::pair<std::string, uint32_t> files[] = {
        {"Mesh { 2000000000; 0;0;0;; }", 0},
        {"Mesh { -1; }", 0},
        {"Mesh { 1; 0;0;0;; 1; 900000000; 0; }", 5},
        {"Mesh {" + quad + "MeshNormals { 1e12; } }", 2},
        {"Mesh {" + quad + "MeshMaterialList { 4000000000; 0; } }", 2},
    };
    for (const auto& [body, faces] : files) {
        ASSERT_EQ(load(header + body), S_OK) << body;
        EXPECT_EQ(mesh->GetNumFaces(), faces) << body;
    }
}

TEST_F(MeshTest, MoreThan65536VerticesNeedLongIndices) {
    // Writes a single polygon that uses each point once, so the highest index is the number of
    // vertices less one. Spaces serve as separators here.
    const auto fan = [](int vertices) {
        std::string points, corners;
        for (int i = 0; i < vertices; ++i)
            points += std::to_string(i) + " 0 0 ", corners += std::to_string(i) + " ";
        return header + "Mesh {" + std::to_string(vertices) + " " + points + "1 " + std::to_string(vertices) +
               " " + corners + "}";
    };
    // Index 65535 is the largest that fits 16 bits; one more vertex needs 65536 and the load must
    // fail without the 32-bit option.
    EXPECT_EQ(load(fan(65536)), S_OK);
    EXPECT_EQ(load(fan(65537)), E_FAIL);
    ASSERT_EQ(load(fan(65537), D3DXMESH_32BIT), S_OK);
    std::array<Vec3, 3> last;
    ASSERT_TRUE(mesh->faceCorners(mesh->GetNumFaces() - 1, last));
    // The point's x equals its index, so an index wrapped to 16 bits would show as 0.
    EXPECT_EQ(last[2].x, 65536);
    ComPtr<ID3DXMesh> clone;
    // The clone asks for short indices again, which cannot hold this mesh.
    EXPECT_EQ(mesh->CloneMeshFVF(0, D3DFVF_XYZ, nullptr, clone), D3DERR_INVALIDCALL);
}

TEST_F(MeshTest, CloningConvertsVerticesAndAddsWhite) {
    ASSERT_EQ(load(header + "Mesh {" + quad + "MeshTextureCoords { 4; 0;0;, 1;0;, 0.25;0.75;, 0;1;; } }"),
              S_OK);
    ComPtr<ID3DXMesh> clone;
    ASSERT_EQ(mesh->CloneMeshFVF(D3DXMESH_32BIT, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1,
                                 nullptr, clone),
              S_OK);
    // The loaded mesh has no field for normals, so they can be computed only in the clone.
    EXPECT_EQ(D3DXComputeNormals(mesh), D3DERR_INVALIDCALL);
    EXPECT_EQ(D3DXComputeNormals(clone), S_OK);
    void* data = nullptr;
    clone->LockVertexBuffer(0, data);
    // The cast holds because the clone's format has the same fields in the same order as
    // xfile::Vertex. The normal is the one just computed for the flat square.
    EXPECT_THAT(static_cast<xfile::Vertex*>(data)[2],
                testing::FieldsAre(Vec3{1, 1, 0}, Vec3{0, 0, 1}, 0xffffffff, Vec2{0.25f, 0.75f}));
    clone->UnlockVertexBuffer();
}

TEST_F(MeshTest, AdjacencyWeldsEqualPointsOnlyEvenFarFromTheOrigin) {
    const auto twins =
        build({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2, 5, 4, 3}, {0, 0});
    // Points 4 and 5 repeat 1 and 2, so edge 1 of the first face, from 1 to 2, meets edge 0 of the
    // second.
    EXPECT_THAT(adjacencyOf(twins), ElementsAre(none, 1, none, 0, none, none));
    const auto fins = build({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, -1, 0}},
                            {0, 1, 2, 0, 1, 3, 0, 1, 4}, {0, 0, 0});
    // All three faces share the edge from 0 to 1, and none is reported as the neighbour of
    // another.
    EXPECT_THAT(adjacencyOf(fins), testing::Each(none));
    // These lie 2^32 grid steps apart.
    const float far = 4294.967296f;
    const auto distant = build({{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {far, 0, 0}, {far, 1, 0}, {far, 0, -1}},
                               {0, 1, 2, 3, 4, 5}, {0, 0});
    EXPECT_THAT(adjacencyOf(distant), testing::Each(none));
}

TEST_F(MeshTest, OptimizingRenumbersFacesAndTheirAdjacencyInPlace) {
    const auto strip = build({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 2, 0}},
                             {0, 1, 2, 2, 1, 3, 2, 3, 4}, {2, 0, 1});
    std::vector<uint32_t> neighbours = adjacencyOf(strip);
    uint32_t remap[3];
    // Input and output adjacency are the same array, so rows must not be overwritten while still
    // needed. Both the rows and the face numbers in them change.
    strip->OptimizeInplace(0, neighbours.data(), neighbours.data(), remap, nullptr);
    // Each new place holds the old face number: attributes 2, 0, 1 put old face 1 first, then 2,
    // then 0.
    EXPECT_THAT(remap, ElementsAre(1, 2, 0));
    EXPECT_EQ(neighbours, adjacencyOf(strip));
}

TEST_F(MeshTest, PickingFindsTheNearestFaceAndSkipsBrokenOnes) {
    // The middle face names vertex 60000 of six and has to be passed over without being read.
    const auto layers = build({{0, 0, 5}, {4, 0, 5}, {0, 4, 5}, {0, 0, 2}, {4, 0, 2}, {0, 4, 2}},
                              {0, 1, 2, 0, 1, 60000, 3, 4, 5}, {7, 7, 8});
    ComPtr<ID3DXBuffer> all;
    const MeshHits hits = D3DXIntersect(layers, {1, 1, 0}, {0, 0, 1}, &all);
    EXPECT_EQ(hits.count, 2u);
    // Face 2 at depth 2 is nearest, with both weights 1 / 4.
    EXPECT_THAT(hits.nearest, testing::FieldsAre(2, 0.25f, 0.25f, 2));
    // The full list is not sorted by distance: its first entry is the face at depth 5.
    EXPECT_EQ(all->data<D3DXINTERSECTINFO>()[0].Dist, 5);
    // Attribute 7 leaves out the nearer face, which has 8.
    EXPECT_EQ(D3DXIntersectSubset(layers, 7, {1, 1, 0}, {0, 0, 1}).nearest.Dist, 5);
    EXPECT_FALSE(D3DXIntersect(layers, {9, 9, 0}, {0, 0, 1}, &all));
    // A miss also clears the buffer left from the earlier hit.
    EXPECT_FALSE(all);
    EXPECT_EQ(D3DXComputeNormals(layers), S_OK);
}

// The game reaches a mesh through its table: the published methods up to SetAttributeTable, then the two
// destructors.
TEST_F(MeshTest, ItsTableEndsWithSetAttributeTableAndTheDestructors) {
    using Slot = void (*)();
    using SetTable = HRESULT (*)(void*, const D3DXATTRIBUTERANGE*, uint32_t);
    using Destroy = void (*)(void*);
    // The object's first word points to its table of functions, so an entry is read by position
    // alone, as a caller built against the published interface does.
    const auto slotOf = [](void* object, size_t index) { return (*static_cast<Slot**>(object))[index]; };

    // Detaching gives up the smart pointer's reference, so nothing else will free the mesh before
    // the destructor call below.
    d3d::Mesh* const made = build({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, {4}).detach();
    const D3DXATTRIBUTERANGE range{4, 0, 1, 0, 3};
    EXPECT_EQ(reinterpret_cast<SetTable>(slotOf(made, 28))(made, &range, 1), S_OK);
    uint32_t entries = 0;
    made->GetAttributeTable(nullptr, &entries);
    EXPECT_EQ(entries, 1u);

    // Release returns the count that is left, so a matched pair reads it without changing it.
    device->AddRef();
    const uint32_t held = device->Release();
    // Entry 28 is the last method, so 29 and 30 are the destructors. The second one also frees the
    // memory, and the mesh must not be touched afterwards. That it ran shows in the device losing
    // one reference.
    reinterpret_cast<Destroy>(slotOf(made, 30))(made);
    device->AddRef();
    EXPECT_EQ(device->Release(), held - 1);
}

TEST_F(MeshTest, DrawSubsetDrawsOnlyItsFacesWithOrWithoutATable) {
    // Three separate triangles stand at the left, middle and right, and only the outer two have
    // attribute 1.
    const auto thirds = build({{-1, -1, 0.5f},
                               {-1, 1, 0.5f},
                               {-0.5f, 0, 0.5f},
                               {-0.2f, -1, 0.5f},
                               {-0.2f, 1, 0.5f},
                               {0.2f, 0, 0.5f},
                               {0.5f, -1, 0.5f},
                               {0.5f, 1, 0.5f},
                               {1, 0, 0.5f}},
                              {0, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 0, 1});
    device->SetRenderState(D3DRS_LIGHTING, false);
    // The first pass draws before the mesh has been sorted and has to pick faces by attribute. The
    // optimising at its end reorders them and builds the table for the second, and the picture
    // must stay the same.
    for (int pass = 0; pass < 2; ++pass) {
        device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000);
        thirds->DrawSubset(1);
        const DecodedImage frame = test::captureFrame(device);
        // Each outer triangle is 256 pixels wide and 768 high, 98304 pixels in all, so 90000
        // leaves room for the edges.
        EXPECT_GT(test::countDrawn(frame, {0, 0, 300, 768}), 90000);
        EXPECT_EQ(test::countDrawn(frame, {300, 0, 700, 768}), 0);
        EXPECT_GT(test::countDrawn(frame, {700, 0, 1024, 768}), 90000);
        thirds->OptimizeInplace(0, nullptr, nullptr, nullptr, nullptr);
    }
}

}  // namespace
}  // namespace vantorel
