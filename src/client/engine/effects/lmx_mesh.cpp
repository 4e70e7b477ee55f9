#include "client/engine/effects/lmx_mesh.h"

#include "client/engine/effects/bank_file.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/window/user32.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/memory.h"
#include "os/text.h"

#include <algorithm>

namespace vantorel {
namespace {

/// The client's MessageBoxA; the captions are its own texts, in its code page.
constexpr Import<0x6b63b4, decltype(MessageBoxA)> messageBox;
constexpr Import<0x6b6540, decltype(D3DXCreateTextureFromFileA)> createTextureFromFile;
constexpr Import<0x6b65a8, decltype(D3DXMatrixMultiply)> matrixMultiply;
constexpr Import<0x6b659c, decltype(D3DXMatrixInverse)> matrixInverse;

/// Reads the numbers of a line with the client's sscanf. What does not parse keeps the value it had.
template <class... Values>
void scan(const char* line, const char* pattern, Values*... values) {
    formattedCall(crt::sscanf, line, pattern, values...);
}

/// A labelled count: a word, not kept, and the number.
int32_t labelledCount(BankTextFile& file) {
    char word[256] = {};
    int32_t count = 0;
    scan(file.next(), "%s%d", word, &count);
    return count;
}

class LmxReader {
public:
    LmxReader(BankTextFile& file, LmxMesh& mesh) : file_(file), mesh_(mesh) {}

    bool read() {
        return readRestPose() &&
               readSection(mesh_.textures, [&](LmxTexture& texture) { return readTexture(texture); }) &&
               readObjects();
    }

private:
    /// Allocates `count` items and has each read. What is allocated belongs to the mesh, whatever happens.
    template <class T, class ReadItem>
    bool readItems(Counted<T>& array, int32_t count, ReadItem readItem) {
        // A count that the rest of the file cannot hold is refused before anything is sized by it.
        if (!file_.holds(count))
            return false;
        array = {static_cast<uint32_t>(count), gameNewArray<T>(static_cast<size_t>(count))};
        // A file that ends inside the items is refused: the client would take its last line again for each
        // item that is missing.
        return std::ranges::all_of(array, readItem) && !file_.atEnd();
    }

    /// Two lines without meaning, a labelled count, and the items.
    template <class T, class ReadItem>
    bool readSection(Counted<T>& array, ReadItem readItem, int32_t limit = INT32_MAX) {
        file_.skip(2);
        const int32_t count = labelledCount(file_);
        return count <= limit && readItems(array, count, readItem);
    }

    bool readRestPose() {
        if (!file_.find("time 0"))
            return false;
        const std::span<const EffectNode> nodes = mesh_.tree->all();
        mesh_.inverseRestPose = gameNewArray<Matrix>(nodes.size());
        const std::span pose(mesh_.inverseRestPose.get(), nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i) {
            const Matrix local = readNodeMatrix(file_.next());
            if (nodes[i].parent == noParent)
                pose[i] = local;
            else
                matrixMultiply(pose[i], local, pose[static_cast<size_t>(nodes[i].parent)]);
        }
        for (Matrix& world : pose)
            matrixInverse(world, nullptr, world);
        return true;
    }

    bool readTexture(LmxTexture& texture) {
        file_.next();
        file_.quoted(texture.name.units);
        char path[256] = {};
        // The name is cut to its 64-byte field, so the path fits the buffer.
        crt::sprintf(path, "./Media/FXFile/Texture/%s", texture.name.c_str());
        TypedCall<void, createTextureFromFile>::call(mesh_.device.value(), path, &texture.texture);
        return true;
    }

    /// Objects are large records, so a short file must not be able to ask for many.
    bool readObjects() {
        constexpr int32_t maxObjects = 1024;
        file_.skip(2);
        const int32_t count = labelledCount(file_);
        file_.skip(1);
        return count <= maxObjects &&
               readItems(mesh_.objects, count, [&](LmxObject& object) { return readObject(object); });
    }

    bool readObject(LmxObject& object) {
        constexpr int32_t maxVertices = 65536;
        if (!file_.find("\tOBJECT"))
            return false;
        file_.quoted(object.name.units);
        file_.next();
        const int32_t groupCount = labelledCount(file_);
        return readItems(object.groups, groupCount,
                         [&](LmxWeightGroup& group) { return readGroup(group); }) &&
               readSection(
                   object.vertices, [&](LmxVertex& vertex) { return readVertex(object, vertex); },
                   maxVertices) &&
               readSection(object.faces, [&](LmxFace& face) { return readFace(object, face); }) &&
               endRuns(object);
    }

    bool readGroup(LmxWeightGroup& group) {
        char word[256] = {};
        int32_t count = 0;
        scan(file_.next(), "%d%s%d", &group.number, word, &count);
        return readItems(group.weights, count, [&](LmxWeight& weight) {
            file_.next();
            scan(file_.quoted(weight.nodeName.units), "%d%f", &weight.node, &weight.weight);
            // An index past the nodes would be read past their matrices.
            return weight.node < mesh_.tree->count;
        });
    }

    bool readVertex(const LmxObject& object, LmxVertex& vertex) {
        LmxDrawVertex& rest = vertex.rest;
        scan(file_.next(), "%d%f%f%f%f%f%f%f%f", &vertex.group, &rest.position.x, &rest.position.y,
             &rest.position.z, &rest.normal.x, &rest.normal.y, &rest.normal.z, &rest.uv.x, &rest.uv.y);
        rest.uv.y = 1.0f - rest.uv.y;
        // A group past the object's would be read past them.
        return vertex.group < object.groups.count;
    }

    bool readFace(LmxObject& object, LmxFace& face) {
        int32_t corners[3] = {};
        scan(file_.next(), "%d%d%d%d", &face.texture, &corners[0], &corners[1], &corners[2]);
        // A corner past the vertices or a texture past the mesh's would be read past them.
        for (size_t i = 0; i < std::size(corners); ++i) {
            if (static_cast<uint32_t>(corners[i]) >= object.vertices.count)
                return false;
            face.corners[i] = static_cast<uint16_t>(corners[i]);
        }
        return face.texture < mesh_.textures.count && addToRun(object, face);
    }

    static bool addToRun(LmxObject& object, const LmxFace& face) {
        const auto number = static_cast<uint32_t>(&face - object.faces.begin());
        if (number == 0)
            *previousFaceTexture = -1;
        if (static_cast<int32_t>(face.texture) != *previousFaceTexture) {
            *previousFaceTexture = static_cast<int32_t>(face.texture);
            // A run past the object's 1000 would be written past it.
            if (object.runCount == std::size(object.runs))
                return false;
            object.runs[object.runCount++] = {face.texture, number, 0};
        }
        ++object.runs[object.runCount - 1].faceCount;
        return true;
    }

    bool endRuns(LmxObject& object) {
        object.textures = mesh_.textures.items;
        return true;
    }

    BankTextFile& file_;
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

void loadLmxMesh(LmxMesh& mesh, IDirect3DDevice9* device, const NodeTree& tree, stdStringValue& path) {
    mesh.device = device;
    mesh.tree = &tree;
    {
        BankTextFile file(path.c_str());
        if (!file.opened())
            sayAboutFile(fileMissing, path.c_str(), "LoadMeshDataError");
        else if (!LmxReader(file, mesh).read())
            releaseMeshes(mesh);
    }
    for (LmxObject& object : mesh.objects)
        buildMesh(object, device);
    path.tidy();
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

}  // namespace vantorel
