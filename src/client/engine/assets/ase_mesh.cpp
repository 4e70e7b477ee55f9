/*
 * Loads a light-mapped scene from ASE text into a mesh that can be drawn, and frees it again.
 * AseReader goes through the text once, filling the mesh's materials and textures and keeping each
 * object's geometry in channels of points and corner indices. loadAse then merges the channels
 * into vertices, computes bounding spheres, sorts the objects by draw level and creates the
 * Direct3D buffers. The order matters: the reader needs the material count before any material or
 * geometry, and the buffers are filled from the finished vertices. The channel arrays pass to the
 * mesh, and releaseAse frees them.
 */
#include "client/engine/assets/ase_mesh.h"

#include "client/engine/assets/file_names.h"
#include "client/engine/assets/textures.h"
#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/mesh/vertex_format.h"
#include "client/platform/window/user32.h"
#include "client/runtime/memory.h"
#include "client/runtime/trace.h"
#include "client/state/shell_globals.h"
#include "os/text_reader.h"

#include <algorithm>
#include <set>
#include <vector>

namespace vantorel {
namespace {

// A position and two pairs of texture coordinates, 12 + 2 * 8 = 28 bytes. LightmappedVertex has to
// keep this layout, since its bytes are copied straight into the vertex buffer.
constexpr uint32_t aseVertexFormat = D3DFVF_XYZ | D3DFVF_TEX2;
constexpr Import<0x6b63b4, decltype(MessageBoxA)> messageBox;
constexpr Import<0x6b6558, decltype(D3DXGetFVFVertexSize)> fvfVertexSize;
constexpr Import<0x6b655c, decltype(D3DXComputeBoundingSphere)> computeBoundingSphere;
// Slot 0 is a valid texture, so "none" needs a value outside the slots.
constexpr int32_t noTexture = -1;
// One base texture and one light map. The slot array is sized by this, so a material must not load
// more.
constexpr int32_t texturesPerMaterial = 2;
constexpr int32_t highestDrawLevel = 10;

/// A channel's arrays, with their sizes.
struct Channel {
    std::span<Vec3> points;
    std::span<uint16_t> corners;

    // Null when the channel has no such corner or the corner's index lies past the points. The
    // channels of one object come from separate lists in the file and can differ in length, so
    // buildVertices relies on this check for each of them.
    const Vec3* pointAtCorner(size_t corner) const {
        return corner < corners.size() && corners[corner] < points.size() ? &points[corners[corner]]
                                                                          : nullptr;
    }
    // Hands over the bare pointers without copying the arrays. From then on they are reached
    // through the mesh, and releaseAse frees them.
    AseChannel record() const { return {points.data(), corners.data()}; }
};

// The same corner number means the same corner of the same face in all three channels, though each
// has its own index there.
struct Geometry {
    Channel positions, base, lightmap;
};

class AseReader {
public:
    AseReader(AseMesh& mesh, ByteSpan text, const char* path)
        : mesh_(mesh), lines_(text), path_(path), entriesLeft_(text.size()) {}

    void read() {
        while (nextLine()) {
            if (holds("*MATERIAL_COUNT "))
                allocateObjects();
            // A loop, not a test: readMaterial stops on the line that starts the next material,
            // and that line must not be skipped. When it stops on a geometry line instead, the
            // call below still sees it.
            while (holds("*MATERIAL "))
                readMaterial();
            readGeometryLine();
        }
    }

    std::span<AseObject> objects() const { return {mesh_.subsets.get(), mesh_.drawCount}; }
    // Valid for the same numbers as objects(), since both are sized from one count.
    const Geometry& geometry(size_t object) const { return geometries_[object]; }

private:
    bool nextLine() {
        const auto line = lines_.next();
        // At the end of the text the line becomes empty, so no keyword matches and the loops that
        // test it stop.
        line_ = line.value_or("");
        return line.has_value();
    }
    bool nextListLine() { return nextLine() && !holds("}"); }
    // Matches anywhere in the line, so indentation does not matter. The trailing blank in many
    // keywords is needed: "*MATERIAL " must not match "*MATERIAL_COUNT ".
    bool holds(std::string_view keyword) const { return line_.find(keyword) != std::string_view::npos; }

    /// What follows the line's keyword.
    WordReader values() const {
        WordReader words(line_);
        words.word();
        return words;
    }

    /// Every entry takes up some of the file, so all counts together cannot pass its size.
    size_t readCount(const char* trace) {
        const int32_t count = values().integer();
        traceConsole(trace, count);
        // The sign is tested before the conversion to size_t, which would turn -1 into a huge
        // count. With 1000 entries left, a count of 600 passes and a following 500 is refused. The
        // 0 answered then gives empty arrays, and the list readers drop what does not fit.
        if (count < 0 || size_t(count) > entriesLeft_) {
            log("assets: %s: impossible count %d", path_, count);
            return 0;
        }
        entriesLeft_ -= count;
        return count;
    }

    template <class T>
    static void allocate(std::span<T>& array, size_t count) {
        // A repeated count line replaces the array, and the entries read so far go with it.
        gameDeleteArray(array.data());
        array = {gameNewArray<T>(count), count};
    }

    /// A second count is ignored: new arrays would leave the file's texture counter past their slots.
    void allocateObjects() {
        if (mesh_.subsets)
            return;
        const size_t count = readCount("MaxMeshSlot %d \n");
        // Has to be set before the loop below, because objects() takes its length from it.
        mesh_.drawCount = static_cast<uint32_t>(count);
        mesh_.textures = gameNewArray<Ptr32<IDirect3DTexture9>>(count * texturesPerMaterial);
        mesh_.subsets = gameNewArray<AseObject>(count);
        geometries_.resize(count);
        for (AseObject& object : objects())
            object.baseTexture = object.lightmapTexture = noTexture;
    }

    void readMaterial() {
        // A negative number becomes a very large one and fails the range test below. The lines of
        // such a material are still consumed, so that they are not taken for another's.
        const auto number = static_cast<uint32_t>(values().integer());
        std::set<std::string_view> seen;
        while (nextLine() && !holds("*MATERIAL ") && !holds("*GEOMOBJECT ")) {
            if (number >= objects().size())
                continue;
            AseObject& object = objects()[number];
            // Only the first line with a given keyword counts, so the values of a further map in
            // the same material do not replace those of the first. The keyword is recorded only
            // when the line holds it.
            const auto first = [&](std::string_view keyword) {
                return holds(keyword) && seen.insert(keyword).second;
            };
            if (first("*UVW_NOISE_LEVEL "))
                object.blend = LightmapBlend{values().integer()};
            else if (first("*UVW_NOISE_PHASE "))
                object.scrollSpeed = values().real() * 0.01f;
            else if (first("*UVW_NOUSE_AMT "))
                object.scrollKind = TextureMotion{truncated(values().real())};
            else if (first("*UVW_U_TILING "))
                object.tiling.x = values().real();
            else if (first("*UVW_V_TILING "))
                object.tiling.y = values().real();
            else if (holds("*BITMAP "))
                assignTexture(object, number);
        }
    }

    /// Toward zero; a value past the integers stops at their ends, where a plain conversion is undefined.
    static int32_t truncated(float value) {
        // The largest float below 2^31. The next one up, 2147483648, no longer fits an int32_t, so
        // 3e9 ends as 2147483520.
        constexpr float limit = 2147483520.0f;
        return static_cast<int32_t>(std::clamp(value, -limit, limit));
    }

    /// The line's file name, without its directory and quotes. Empty when the name is longer than the
    /// material's name field, which it would otherwise overrun.
    std::string bitmapName() const {
        std::string name(line_);
        // Edits the string's buffer in place and cannot change its length, so zero bytes are
        // erased along with the quotes.
        misc::stripDirectoryFromPath(name.data(), static_cast<uint32_t>(name.size()));
        std::erase_if(name, [](char c) { return c == '"' || c == '\0'; });
        // Strictly shorter, which leaves a byte of the field for a terminating zero.
        return name.size() < sizeof(AseObject::baseTextureName) ? name : "";
    }

    /// Answers the texture's slot.
    int32_t loadTexture(const std::string& name) {
        const std::string path = "./Texture/" + name;
        // The empty name is tested first, so that no load is tried for the bare directory. A
        // failed load does not advance the counter, and the next texture takes the same slot. The
        // counter stays within the array because each object loads at most one texture of each
        // kind.
        if (name.empty() ||
            FAILED(loadTextureFromFile(mesh_.device, path.c_str(), mesh_.textures[textureCount_]))) {
            traceConsole("%s 텍스쳐 로드 실패 \n", name.c_str());
            return noTexture;
        }
        return textureCount_++;
    }

    void assignTexture(AseObject& object, uint32_t material) {
        const std::string name = bitmapName();
        traceConsole("%s \n", name.c_str());
        if (holds("LightingMap") && object.lightmapTexture == noTexture) {
            object.lightmapTexture = loadTexture(name);
            if (object.lightmapTexture != noTexture)
                traceConsole("%d번매트리얼 라이트맵 %d 슬롯에 생성 \n", material, object.lightmapTexture);
        } else if (object.baseTexture == noTexture) {
            assignBaseTexture(object, material, name);
        }
    }

    void assignBaseTexture(AseObject& object, uint32_t material, const std::string& name) {
        // Names are stored only after a successful load, so a stored name stands for a filled
        // slot. If materials 0 and 3 both use one file, material 3 takes over the slot of material
        // 0, and the base texture count rises once. Light maps are not shared this way.
        for (const AseObject& other : objects()) {
            if (other.baseTextureName == name) {
                object.baseTexture = other.baseTexture;
                traceConsole("%d번매트리얼 일반맵 %d 슬롯 사용 \n", material, object.baseTexture);
                return;
            }
        }
        object.baseTexture = loadTexture(name);
        if (object.baseTexture == noTexture)
            return;
        object.baseTextureName = name;
        ++mesh_.baseTextureCount;
        traceConsole("%d번매트리얼 일반맵 %d 슬롯 생성 \n", material, object.baseTexture);
    }

    // Passes a line to the channel it belongs to in the current object. The counter is one ahead
    // of the index: 0 means that no object has begun, and objects beyond the material count are
    // ignored.
    void readGeometryLine() {
        if (holds("*GEOMOBJECT"))
            ++geometriesBegun_;
        if (geometriesBegun_ == 0 || geometriesBegun_ > geometries_.size())
            return;
        Geometry& geometry = geometries_[geometriesBegun_ - 1];
        if (holds("*MESH_NUMVERTEX "))
            allocate(geometry.positions.points, readCount("MESH_NUMVERTEX = %d \n"));
        else if (holds("*MESH_VERTEX_LIST"))
            readPoints(geometry.positions.points, true);
        else if (holds("*MESH_NUMFACES "))
            allocate(geometry.positions.corners, 3 * readCount("MESH_NUMFACES = %d \n"));
        else if (holds("*MESH_FACE_LIST "))
            readFaces(geometry.positions.corners);
        else if (holds("*MESH_MAPPINGCHANNEL"))
            while (nextLine() && !readMappingLine(geometry.lightmap, lightmapTraces)) {
            }
        else
            readMappingLine(geometry.base, baseTraces);
    }

    struct MappingTraces {
        const char* points;
        const char* faces;
    };
    static constexpr MappingTraces baseTraces{"MESH_NUMTVERTEX = %d \n", "MESH_NUMTVFACES = %d \n"};
    static constexpr MappingTraces lightmapTraces{"UV1 MESH_NUMTVERTEX = %d \n",
                                                  "UV1 MESH_NUMTVFACES = %d \n"};

    /// Answers whether it read the list that ends a mapping.
    bool readMappingLine(Channel& channel, const MappingTraces& traces) {
        if (holds("*MESH_NUMTVERTEX ")) {
            allocate(channel.points, readCount(traces.points));
        } else if (holds("*MESH_TVERTLIST")) {
            readPoints(channel.points, false);
        } else if (holds("*MESH_NUMTVFACES ")) {
            allocate(channel.corners, 3 * readCount(traces.faces));
        } else if (holds("*MESH_TFACELIST")) {
            readMappedFaces(channel.corners);
            return true;
        }
        return false;
    }

    void readPoints(std::span<Vec3> points, bool zIsUp) {
        while (nextListLine()) {
            WordReader words = values();
            const auto index = static_cast<uint32_t>(words.integer());
            const Vec3 point{words.real(), words.real(), words.real()};
            // The file's height is its third value, so positions swap the last two: 1 2 3 is
            // stored as 1 3 2. Mapping points keep their order. Lines with missing numbers or an
            // index past the array are dropped.
            if (words.ok() && index < points.size())
                points[index] = zIsUp ? Vec3{point.x, point.z, point.y} : point;
        }
    }

    /// Lines of the form "*MESH_FACE 0: A: 1 B: 2 C: 3", taken in file order.
    void readFaces(std::span<uint16_t> corners) {
        for (size_t corner = 0; nextListLine();) {
            WordReader words = values();
            // Skips the face number. Each pass of the loop below then skips a label such as "A:"
            // before its index, and faces beyond the announced count are not stored.
            words.word();
            for (int i = 0; i < 3 && corner < corners.size(); ++i) {
                words.word();
                corners[corner++] = static_cast<uint16_t>(words.integer());
            }
        }
    }

    void readMappedFaces(std::span<uint16_t> corners) {
        while (nextListLine()) {
            WordReader words = values();
            const size_t face = static_cast<uint32_t>(words.integer());
            // Here the face number decides the place: face 1 fills corners 3 to 5. Comparing
            // before multiplying keeps a huge number from overflowing 3 * face.
            if (face < corners.size() / 3)
                for (uint16_t& corner : corners.subspan(3 * face, 3))
                    corner = static_cast<uint16_t>(words.integer());
        }
    }

    AseMesh& mesh_;
    LineReader lines_;
    const char* path_;
    size_t entriesLeft_;
    // Points into the text given to the constructor, which therefore has to outlive the reader.
    std::string_view line_;
    std::vector<Geometry> geometries_;
    size_t geometriesBegun_ = 0;
    int32_t textureCount_ = 0;
};

/// There is one vertex for each point of the light map's mapping. Answers whether all its faces are sound.
bool buildVertices(AseObject& object, const Geometry& geometry) {
    // Recorded before any check, so that releaseAse finds the arrays even when the object turns
    // out unsound.
    object.geometry = geometry.positions.record();
    object.baseMapping = geometry.base.record();
    object.lightmapMapping = geometry.lightmap.record();
    object.baseMappingPoints = static_cast<uint32_t>(geometry.base.points.size());
    object.vertexCount = static_cast<uint32_t>(geometry.lightmap.points.size());
    object.faceCount = static_cast<uint32_t>(geometry.lightmap.corners.size() / 3);
    object.vertices = gameNewArray<LightmappedVertex>(object.vertexCount);

    bool sound = true;
    for (size_t corner = 0; corner < geometry.lightmap.corners.size(); ++corner) {
        const Vec3* position = geometry.positions.pointAtCorner(corner);
        const Vec3* base = geometry.base.pointAtCorner(corner);
        const Vec3* light = geometry.lightmap.pointAtCorner(corner);
        // The light map's index names the vertex. If a corner holds 7 in positions, 2 in base and
        // 5 in light map, vertex 5 gets position 7, base point 2 and light point 5. That is why
        // the light map's corners can serve as the index buffer unchanged. V is flipped, so 0.25
        // becomes 0.75. Corners that share a vertex overwrite it, and the last one stays.
        if (position && base && light)
            object.vertices[geometry.lightmap.corners[corner]] = {
                *position, {base->x, 1 - base->y}, {light->x, 1 - light->y}};
        else
            sound = false;
    }
    return sound;
}

void computeBounds(AseObject& object) {
    computeBoundingSphere(object.vertices.get(), object.vertexCount, fvfVertexSize(aseVertexFormat),
                          object.centre, object.radius);
}

/// A buffer that could not be made (one of no bytes, for an object without faces) leaves the object not
/// drawable: there would be nothing to lock, and the draw would bind a null buffer.
bool createBuffers(AseObject& object, IDirect3DDevice9& device) {
    const std::span vertices(object.vertices.get(), object.vertexCount);
    // Buffers in D3DPOOL_DEFAULT do not survive a device reset and have to be released before one.
    if (FAILED(device.CreateVertexBuffer(vertices.size_bytes(), 0, aseVertexFormat, D3DPOOL_DEFAULT,
                                         object.vertexBuffer)))
        return false;
    std::ranges::copy(vertices, object.vertexBuffer->lock<LightmappedVertex>().begin());
    object.vertexBuffer->Unlock();
    // If this second buffer fails, the vertex buffer stays with the object until releaseAse.
    const std::span indices(object.lightmapMapping.corners.get(), 3 * object.faceCount);
    if (FAILED(device.CreateIndexBuffer(indices.size_bytes(), 0, D3DFMT_INDEX16, D3DPOOL_DEFAULT,
                                        object.indexBuffer)))
        return false;
    std::ranges::copy(indices, object.indexBuffer->lock<uint16_t>().begin());
    object.indexBuffer->Unlock();
    return true;
}

/// The entries past the listed objects hold -1: left as the allocation held them, the draw would take them
/// for object numbers.
int32_t* makeDrawOrder(std::span<const AseObject> objects) {
    int32_t* const order = gameNewArray<int32_t>(objects.size());
    int32_t* next = order;
    // Goes through the levels in ascending order and keeps file order within a level: levels 3, 1,
    // 0, 1 give 1, 3, 0, -1. An object has a single level, so it is listed at most once and the
    // array cannot overflow.
    for (int32_t level = 1; level <= highestDrawLevel; ++level)
        for (int32_t i = 0; i < std::ssize(objects); ++i)
            if (objects[i].blend == LightmapBlend{level})
                *next++ = i;
    std::fill(next, order + objects.size(), noAseObject);
    return order;
}

}  // namespace

int32_t loadAse(AseMesh& mesh, IDirect3DDevice9* device, const char* path) {
    // Nothing is released here, so a mesh that is already filled has to go through releaseAse
    // first.
    mesh = {.device = device, .fvf = aseVertexFormat};
    const std::optional<Bytes> text = readGameFile(path);
    // The box has only an OK button, so the answer is normally 1. The mesh is left without
    // objects.
    if (!text)
        return messageBox(*mainWindow, "File is NULL", "DE2Error", MB_OK);
    AseReader reader(mesh, *text, path);
    reader.read();

    const std::span<AseObject> objects = reader.objects();
    // Kept apart because the buffers are made only after the bounds and draw order, when the
    // result of buildVertices is needed again.
    std::vector<bool> sound(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) {
        sound[i] = buildVertices(objects[i], reader.geometry(i));
        mesh.totalVertices += objects[i].vertexCount;
        mesh.totalFaces += objects[i].faceCount;
    }
    std::ranges::for_each(objects, computeBounds);
    mesh.drawOrder = makeDrawOrder(objects);
    for (size_t i = 0; i < objects.size(); ++i) {
        AseObject& object = objects[i];
        // The tests run left to right, so no buffers are made for an object with bad corners or a
        // missing texture. It still appears in the draw order, and the flag is what tells it
        // apart.
        object.enabled = sound[i] && object.baseTexture != noTexture && object.lightmapTexture != noTexture &&
                         createBuffers(object, *device);
    }

    traceConsole("데이터 생성 완료 \n");
    for (int32_t i = 0; i < std::ssize(objects); ++i)
        traceConsole("%d = %f \n", i, objects[i].scrollSpeed);
    return 0;
}

void releaseAse(AseMesh& mesh) {
    for (AseObject& object : std::span(mesh.subsets.get(), mesh.drawCount)) {
        safeRelease(object.vertexBuffer);
        safeRelease(object.indexBuffer);
        gameDeleteArray(object.vertices);
        for (AseChannel* channel : {&object.geometry, &object.baseMapping, &object.lightmapMapping}) {
            gameDeleteArray(channel->points);
            gameDeleteArray(channel->corners);
        }
    }
    // Textures are released by slot, not through the objects, because several objects can share
    // one base texture, which must be released once.
    for (auto& texture : std::span(mesh.textures.get(), mesh.drawCount * texturesPerMaterial))
        safeRelease(texture);
    gameDeleteArray(mesh.textures);
    gameDeleteArray(mesh.subsets);
    gameDeleteArray(mesh.drawOrder);
    // Comes last, since the loops above need the counts and pointers. It also leaves no stale
    // pointers behind.
    mesh = {};
}

void addAseRows(Rows& rows) {
    rows.push_back(row(0x4f4800, "55 8b ec 81 ec f0 09 00 00", loadAse, "load_ase_4f4800"));
}

}  // namespace vantorel
