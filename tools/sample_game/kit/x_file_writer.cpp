// Writes a MeshBuilder's mesh in the binary form of the .X format.
#include <algorithm>
#include <bit>

#include "sample_game/kit/mesh_builder.h"

namespace vantorel::sample {
namespace {

// Builds the file as one growing byte vector of tokens. A token is a 16-bit code; names, strings
// and lists add a 32-bit length and then their content, low byte first throughout. Callers must
// pair each `open` with a `close`, as nesting isn't tracked here.
class XTokens {
public:
    // The 16-byte header has to come first: magic, version, "bin " for binary, and the float width
    // of 32 bits that `floats` must keep to.
    XTokens() { text("xof 0303bin 0032"); }

    // No instance name follows the type, so the objects written are anonymous.
    void open(std::string_view type) {
        token(Token::name);
        word(type.size());
        text(type);
        token(Token::openBrace);
    }

    void close() { token(Token::closeBrace); }

    // The length stands in for a terminating zero; the semicolon token is what ends a string in
    // this format.
    void string(std::string_view value) {
        token(Token::string);
        word(value.size());
        text(value);
        token(Token::semicolon);
    }

    // A lone number is a list of length one: count(3) gives 06 00, 01 00 00 00, 03 00 00 00.
    void count(size_t value) { integers({static_cast<uint32_t>(value)}); }

    void integers(const std::vector<uint32_t>& values) {
        token(Token::integerList);
        word(values.size());
        for (const uint32_t value : values)
            word(value);
    }

    void floats(const std::vector<float>& values) {
        token(Token::floatList);
        word(values.size());
        for (const float value : values)
            word(std::bit_cast<uint32_t>(value));
    }

    // Moves the buffer out, so this must be the last call on the object.
    std::vector<uint8_t> take() { return std::move(bytes_); }

private:
    enum class Token : uint8_t {
        name = 1,
        string = 2,
        integerList = 6,
        floatList = 7,
        openBrace = 10,
        closeBrace = 11,
        semicolon = 20,
    };

    void token(Token code) {
        bytes_.push_back(static_cast<uint8_t>(code));
        bytes_.push_back(0);
    }

    // Keeps the low 32 bits, least significant byte first: 0x01020304 becomes 04 03 02 01. Sizes
    // must therefore fit in 32 bits.
    void word(size_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes_.push_back(static_cast<uint8_t>(value >> shift));
    }

    void text(std::string_view value) {
        for (const char letter : value)
            bytes_.push_back(static_cast<uint8_t>(letter));
    }

    std::vector<uint8_t> bytes_;
};

// Takes alpha from the top byte, then red, green and blue, and reorders them to red, green, blue,
// alpha from 0 to 1. 0x80ff0000 becomes {1, 0, 0, 0.502}.
std::vector<float> rgba(uint32_t colour) {
    const auto channel = [&](int shift) { return static_cast<float>(colour >> shift & 0xff) / 255; };
    return {channel(16), channel(8), channel(0), channel(24)};
}

/// Positions and normals are both written as a list of vectors followed by the faces.
void writeVectors(XTokens& out, const MeshBuilder& mesh, Vec3 MeshVertex::*field) {
    std::vector<float> vectors;
    for (const MeshVertex& vertex : mesh.vertices()) {
        const Vec3& v = vertex.*field;
        vectors.insert(vectors.end(), {v.x, v.y, v.z});
    }
    std::vector<uint32_t> faces;
    // Each face starts with its corner count, so a triangle takes four integers. Normals reuse the
    // same corners because normal i belongs to vertex i.
    for (const MeshFace& face : mesh.faces())
        faces.insert(faces.end(), {3, face.corners[0], face.corners[1], face.corners[2]});

    out.count(mesh.vertices().size());
    out.floats(vectors);
    out.count(mesh.faces().size());
    out.integers(faces);
}

void writeTexturePoints(XTokens& out, const MeshBuilder& mesh) {
    std::vector<float> points;
    for (const MeshVertex& vertex : mesh.vertices())
        points.insert(points.end(), {vertex.uv.u, vertex.uv.v});
    out.open("MeshTextureCoords");
    out.count(mesh.vertices().size());
    out.floats(points);
    out.close();
}

void writeColours(XTokens& out, const MeshBuilder& mesh) {
    out.open("MeshVertexColors");
    out.count(mesh.vertices().size());
    // Each colour carries the index of its vertex, so integer and float lists alternate here
    // instead of forming one long list.
    for (size_t index = 0; index < mesh.vertices().size(); ++index) {
        out.count(index);
        out.floats(rgba(mesh.vertices()[index].colour));
    }
    out.close();
}

// Faces refer to materials by position, so the materials must be written in the order in which the
// mesh holds them.
void writeMaterials(XTokens& out, const MeshBuilder& mesh) {
    std::vector<uint32_t> ofFaces;
    for (const MeshFace& face : mesh.faces())
        ofFaces.push_back(face.material);
    out.open("MeshMaterialList");
    out.count(mesh.materials().size());
    out.count(ofFaces.size());
    out.integers(ofFaces);
    for (const MeshMaterial& material : mesh.materials()) {
        out.open("Material");
        out.floats(rgba(material.diffuse));
        out.floats(std::vector<float>(7));  // Power, specular and emissive colour.
        if (!material.texture.empty()) {
            out.open("TextureFilename");
            out.string(material.texture);
            out.close();
        }
        out.close();
    }
    out.close();
}

}  // namespace

// The mesh's own vertices and faces come straight after its opening brace; normals, texture
// points, colours and materials are objects nested inside it, so its `close` comes last.
std::vector<uint8_t> MeshBuilder::toXFile() const {
    XTokens out;
    out.open("Mesh");
    writeVectors(out, *this, &MeshVertex::position);
    out.open("MeshNormals");
    writeVectors(out, *this, &MeshVertex::normal);
    out.close();
    writeTexturePoints(out, *this);
    // Opaque white is the neutral colour, so a mesh with nothing else goes without the colour
    // list. One differing vertex brings in the colours of all of them.
    if (std::ranges::any_of(vertices_, [](const MeshVertex& v) { return v.colour != 0xffffffff; }))
        writeColours(out, *this);
    writeMaterials(out, *this);
    out.close();
    return out.take();
}

}  // namespace vantorel::sample
