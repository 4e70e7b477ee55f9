#include "client/engine/effects/lmx_mesh.h"

#include "client/engine/effects/bank_file.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/window/user32.h"
#include "client/runtime/memory.h"
#include "os/text.h"

#include <algorithm>

namespace vantorel {
namespace {

/// The client's MessageBoxA; the captions are its own texts, in its code page.
constexpr Import<0x6b63b4, decltype(MessageBoxA)> messageBox;

/// Objects are large records, so a short file must not be able to ask for many.
constexpr int32_t maxObjects = 1024;
constexpr uint32_t maxVertices = 65536;

class LmxReader {
public:
    LmxReader(ByteSpan bytes, LmxMesh& mesh) : file_(bytes), mesh_(mesh) {}

    bool read() {
        return readRestPose() &&
               readSection(mesh_.textures, [&](LmxTexture& texture) { return readTexture(texture); }) &&
               readSection(
                   mesh_.objects, [&](LmxObject& object) { return readObject(object); }, maxObjects);
    }

private:
    /// Allocates `count` items and has each read. What is allocated belongs to the mesh, whatever happens.
    template <class T, class ReadItem>
    bool readItems(Counted<T>& array, int32_t count, ReadItem readItem) {
        if (!file_.holds(count))
            return false;
        array = {static_cast<uint32_t>(count), gameNewArray<T>(static_cast<size_t>(count))};
        return std::ranges::all_of(array, readItem) && file_.ok();
    }

    /// Two lines without meaning, a labelled count, and the items.
    template <class T, class ReadItem>
    bool readSection(Counted<T>& array, ReadItem readItem, int32_t limit = INT32_MAX) {
        file_.skip(2);
        const int32_t count = file_.nextLabelled();
        return count <= limit && readItems(array, count, readItem);
    }

    bool readRestPose() {
        if (!file_.find("time 0"))
            return false;
        const std::span<const EffectNode> nodes = mesh_.tree->all();
        mesh_.inverseRestPose = gameNewArray<Matrix>(nodes.size());
        const std::span pose(mesh_.inverseRestPose.get(), nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i) {
            pose[i] = readNodeMatrix(file_);
            if (nodes[i].parent != noParent)
                pose[i] *= pose[static_cast<size_t>(nodes[i].parent)];
        }
        std::ranges::transform(pose, pose.begin(), inverted);
        return file_.ok();
    }

    bool readTexture(LmxTexture& texture) {
        file_.nextQuoted(texture.name.units);
        if (file_.ok())
            D3DXCreateTextureFromFileA(mesh_.device, bankTexturePath(texture.name).c_str(), texture.texture);
        return file_.ok();
    }

    bool readObject(LmxObject& object) {
        if (!file_.find("\tOBJECT"))
            return false;
        file_.quoted(object.name.units);
        object.textures = mesh_.textures.items;
        file_.skip(1);
        return readItems(object.groups, file_.nextLabelled(),
                         [&](LmxWeightGroup& group) { return readGroup(group); }) &&
               readSection(
                   object.vertices, [&](LmxVertex& vertex) { return readVertex(object, vertex); },
                   maxVertices) &&
               readSection(object.faces,
                           [&](LmxFace& face) { return readFace(object, face) && addToRun(object, face); });
    }

    bool readGroup(LmxWeightGroup& group) {
        WordReader heading = file_.nextWords();
        group.number = heading.integer();
        heading.word();
        return readItems(group.weights, heading.integer(), [&](LmxWeight& weight) {
            WordReader numbers = file_.nextQuoted(weight.nodeName.units);
            weight.node = static_cast<uint32_t>(numbers.integer());
            weight.weight = numbers.real();
            return weight.node < mesh_.tree->count;
        });
    }

    bool readVertex(const LmxObject& object, LmxVertex& vertex) {
        WordReader words = file_.nextWords();
        vertex.group = static_cast<uint32_t>(words.integer());
        vertex.rest.position = {words.real(), words.real(), words.real()};
        vertex.rest.normal = {words.real(), words.real(), words.real()};
        vertex.rest.uv = {words.real(), 1 - words.real()};
        return vertex.group < object.groups.count;
    }

    bool readFace(const LmxObject& object, LmxFace& face) {
        WordReader words = file_.nextWords();
        face.texture = static_cast<uint32_t>(words.integer());
        for (uint16_t& corner : face.corners) {
            const auto index = static_cast<uint32_t>(words.integer());
            if (index >= object.vertices.count)
                return false;
            corner = static_cast<uint16_t>(index);
        }
        return face.texture < mesh_.textures.count;
    }

    static bool addToRun(LmxObject& object, const LmxFace& face) {
        const auto number = static_cast<uint32_t>(&face - object.faces.begin());
        if (number == 0)
            *previousFaceTexture = -1;
        if (static_cast<int32_t>(face.texture) != *previousFaceTexture) {
            *previousFaceTexture = static_cast<int32_t>(face.texture);
            if (object.runCount == std::size(object.runs))
                return false;
            object.runs[object.runCount++] = {face.texture, number, 0};
        }
        ++object.runs[object.runCount - 1].faceCount;
        return true;
    }

    ScrambledReader file_;
    LmxMesh& mesh_;
};

template <class T>
void freeItems(Counted<T>& array) {
    gameDeleteArray(array.items);
    array.count = 0;
}

template <class Buffer, class T>
void upload(Buffer& buffer, const T* items) {
    const std::span<T> target = buffer.template lock<T>();
    std::copy_n(items, target.size(), target.begin());
    buffer.Unlock();
}

}  // namespace

/// The buffers stay: nothing releases them.
LmxObject::~LmxObject() {
    gameDeleteArray(vertexData);
    gameDeleteArray(indexData);
}

LmxMesh::~LmxMesh() {
    releaseMeshes(*this);
}

/// The buffers and the textures are not released. Each count goes with its array: one left beside a freed
/// array would have the next walk, such as the load's after a bad file, read freed memory.
void releaseMeshes(LmxMesh& mesh) {
    for (LmxObject& object : mesh.objects) {
        freeItems(object.faces);
        freeItems(object.vertices);
        for (LmxWeightGroup& group : object.groups)
            freeItems(group.weights);
        freeItems(object.groups);
    }
    freeItems(mesh.objects);
    freeItems(mesh.textures);
    gameDeleteArray(mesh.inverseRestPose);
}

void loadLmxMesh(LmxMesh& mesh, IDirect3DDevice9* device, const NodeTree& tree, const char* path) {
    mesh.device = device;
    mesh.tree = &tree;
    if (const auto bytes = readBankFile(path, "LoadMeshDataError"); bytes && !LmxReader(*bytes, mesh).read())
        releaseMeshes(mesh);
    for (LmxObject& object : mesh.objects)
        buildMesh(object, device);
}

void buildMesh(LmxObject& object, IDirect3DDevice9* device) {
    object.device = device;
    object.hidden = 0;

    object.vertexData = gameNewArray<LmxDrawVertex>(object.vertices.count);
    std::ranges::transform(object.vertices, object.vertexData.get(), &LmxVertex::rest);
    if (FAILED(device->CreateVertexBuffer(object.vertices.count * sizeof(LmxDrawVertex), 0,
                                          LmxDrawVertex::format, D3DPOOL_MANAGED, object.vertexBuffer))) {
        static const std::string caption = toCodePage(CodePage::korean, u"버텍스 버퍼 생성 실패");
        messageBox(HWND::none, object.name.c_str(), caption.c_str(), MB_OK);
        return;
    }
    uploadVertices(object);

    uint16_t* index = object.indexData = gameNewArray<uint16_t>(3 * object.faces.count);
    for (const LmxFace& face : object.faces)
        index = std::ranges::copy(face.corners, index).out;
    if (FAILED(device->CreateIndexBuffer(object.faces.count * sizeof(LmxFace::corners), 0, D3DFMT_INDEX16,
                                         D3DPOOL_MANAGED, object.indexBuffer))) {
        static const std::string caption = toCodePage(CodePage::korean, u"인덱스 버퍼 생성 실패");
        messageBox(HWND::none, object.name.c_str(), caption.c_str(), MB_OK);
    } else {
        upload(*object.indexBuffer, object.indexData.get());
    }
}

void uploadVertices(const LmxObject& object) {
    if (object.vertexBuffer)
        upload(*object.vertexBuffer, object.vertexData.get());
}

void drawFaceRun(const LmxObject& object, const LmxFaceRun& run, IDirect3DTexture9* texture) {
    if (!object.indexBuffer)
        return;
    IDirect3DDevice9& device = *object.device;
    device.SetTexture(0, texture);
    device.SetFVF(LmxDrawVertex::format);
    device.SetStreamSource(0, object.vertexBuffer, 0, sizeof(LmxDrawVertex));
    device.SetIndices(object.indexBuffer);
    device.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, object.vertices.count, 3 * run.firstFace,
                                run.faceCount);
}

void drawTexturedSubsets(const LmxObject& object) {
    if (!object.hidden)
        for (const LmxFaceRun& run : object.faceRuns())
            drawFaceRun(object, run, object.textures[run.texture].texture);
}

void drawFrameSubsets(const LmxMesh& mesh) {
    std::ranges::for_each(mesh.objects, drawTexturedSubsets);
}

std::string bankTexturePath(std::string_view name) {
    return "./Media/FXFile/Texture/" + std::string(name);
}

}  // namespace vantorel
