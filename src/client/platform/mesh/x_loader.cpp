/*
 * Loads a mesh file from the game folder into a Mesh and fills the optional outputs that go with
 * it. D3DXLoadMeshFromXA() reads the file and has xfile::readModel() turn it into plain arrays,
 * which loadMesh() copies into the buffers and sorts by attribute. The adjacency is computed after
 * that sort, so it matches the final order of the faces. Materials keep the order of the model,
 * because the faces' attributes are indices into it.
 */
#include <algorithm>
#include <cstring>

#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "client/platform/host_shim.h"
#include "client/platform/mesh/mesh_object.h"
#include "client/platform/mesh/x_model.h"

namespace vantorel {
namespace {

using d3d::Mesh;

// Elements that the format lacks are skipped, so one vertex type serves all formats. The value's
// own size is copied, which has to agree with the size in the layout.
void writeVertex(std::byte* to, const d3d::Elements& layout, const xfile::Vertex& vertex) {
    const auto write = [to](d3d::Elements::Element element, const auto& value) {
        if (element)
            std::memcpy(to + element.offset, &value, sizeof value);
    };
    write(layout.position, vertex.position);
    write(layout.normal, vertex.normal);
    write(layout.diffuse, vertex.diffuse);
    write(layout.textures[0], vertex.uv);
}

ComPtr<Mesh> loadMesh(const char* path, const xfile::Model& model, uint32_t options,
                      IDirect3DDevice9& device) {
    const auto numVertices = static_cast<uint32_t>(model.vertices.size());
    // Exactly 65536 vertices still fit, the last having index 65535; one more needs 32-bit
    // indices.
    if (numVertices > d3d::maxShortIndexVertices && !(options & D3DXMESH_32BIT)) {
        log("D3DX: %s has %u vertices (16-bit indices)", path, numVertices);
        return {};
    }
    // The number of attributes is the number of triangles, so the model must hold three indices
    // for each.
    ComPtr<Mesh> mesh =
        Mesh::create(device, options, model.fvf, static_cast<uint32_t>(model.attributes.size()), numVertices);
    if (!mesh)
        return {};
    const d3d::Elements layout = d3d::elementsOf(model.fvf);
    for (uint32_t i = 0; i < numVertices; ++i)
        writeVertex(mesh->vertexData(i), layout, model.vertices[i]);
    for (size_t i = 0; i < model.indices.size(); ++i)
        mesh->setIndex(i, model.indices[i]);
    std::ranges::copy(model.attributes, mesh->attributes().begin());
    mesh->changed();
    // Puts the faces of each material together and builds the attribute table; no remapping is
    // asked for.
    mesh->OptimizeInplace(0, nullptr, nullptr, nullptr, nullptr);
    return mesh;
}

/// The array of materials, followed by the texture names that it points at.
ComPtr<ID3DXBuffer> packMaterials(const std::vector<xfile::LoadedMaterial>& materials) {
    // Each texture name takes its length plus a terminator, so a name of five characters adds 6
    // bytes.
    size_t size = materials.size() * sizeof(D3DXMATERIAL);
    for (const auto& material : materials)
        size += material.texture ? material.texture->size() + 1 : 0;
    ComPtr<ID3DXBuffer> buffer = d3d::makeBuffer(size);

    D3DXMATERIAL* entry = buffer->data<D3DXMATERIAL>();
    // The names start right behind the last entry. The entries point into the buffer itself, so
    // the pointers last as long as it does.
    auto* name = reinterpret_cast<char*>(entry + materials.size());
    for (const auto& material : materials) {
        *entry++ = {material.colours, material.texture ? name : nullptr};
        // `out` is the place after the last character. Stepping over it leaves a zero from the
        // zero-filled buffer as the terminator.
        if (material.texture)
            name = std::ranges::copy(*material.texture, name).out + 1;
    }
    return buffer;
}

}  // namespace

HRESULT D3DXLoadMeshFromXA(const char* path, uint32_t options, IDirect3DDevice9* device,
                           ComPtr<ID3DXBuffer>* adjacency, ComPtr<ID3DXBuffer>* materials,
                           ComPtr<ID3DXBuffer>* effectInstances, uint32_t* materialCount,
                           Out<ID3DXMesh> mesh) {
    // Outputs are cleared before the first check, so that a failed call leaves no old buffers or
    // count in them.
    for (ComPtr<ID3DXBuffer>* buffer : {adjacency, materials, effectInstances}) {
        if (buffer)
            *buffer = nullptr;
    }
    if (materialCount)
        *materialCount = 0;
    if (!path || !device || !mesh)
        return D3DERR_INVALIDCALL;
    mesh.adopt(nullptr);
    const auto image = readGameFile(hostPath(path));
    if (!image)
        return D3DERR_INVALIDCALL;

    const auto model = xfile::readModel(asText(*image));
    ComPtr<Mesh> loaded = model ? loadMesh(path, *model, options, *device) : nullptr;
    if (!loaded) {
        log("D3DX: %s not loaded", path);
        return E_FAIL;
    }
    // detach() empties `loaded`, so the mesh is reached through this reference while the caller's
    // pointer keeps it alive.
    Mesh& made = *loaded;
    mesh.adopt(loaded.detach());
    if (adjacency) {
        *adjacency = d3d::makeBuffer(model->indices.size() * sizeof(uint32_t));
        // A width of 0 selects the default one. The buffer has one entry per index, which is one
        // per edge.
        made.GenerateAdjacency(0, (*adjacency)->data<uint32_t>());
    }
    if (materialCount)
        *materialCount = static_cast<uint32_t>(model->materials.size());
    if (materials && !model->materials.empty())
        *materials = packMaterials(model->materials);
    if (effectInstances)
        *effectInstances = nullptr;
    return S_OK;
}

}  // namespace vantorel
