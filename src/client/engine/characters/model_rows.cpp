#include "client/engine/characters/model_rows.h"

#include "client/engine/animation/frame_clock.h"
#include "client/engine/animation/member_rows.h"
#include "client/engine/assets/ase_mesh.h"
#include "client/engine/assets/asset_files.h"
#include "client/engine/assets/file_names.h"
#include "client/engine/assets/textures.h"
#include "client/engine/characters/model_entries.h"
#include "client/engine/characters/model_files.h"
#include "client/engine/characters/model_loaders.h"
#include "client/engine/effects/rows.h"
#include "client/engine/models/model_drawing.h"
#include "client/engine/models/model_release.h"
#include "client/engine/models/model_transform.h"
#include "client/engine/models/skinned_meshes.h"
#include "client/engine/render/rows.h"
#include "client/engine/ui/rows.h"
#include "client/host/log.h"
#include "client/net/connections.h"
#include "client/runtime/string_functions.h"

#include <algorithm>
#include <iterator>

namespace vantorel {
namespace {

struct MeshTableRow {
    Address address;
    const char* name;
    const char* prologue;
};

/// In the order of registration.
constexpr MeshTableRow meshFileRows[] = {
    {0x417070, "cstring_resize_417070", "55 8b ec 83 ec 38 89 4d cc"},
    {0x5a7e00, "forward_through", "55 8b ec 51 89 4d fc"},
    {0x5a7e20, "forward_through", "55 8b ec 51 89 4d fc"},
    {0x5b78e0, "forward_through", "55 8b ec 51 89 4d fc"},
    {0x5b7900, "forward_through", "55 8b ec 51 89 4d fc"},
    {0x5c3980, "call_with_self", "55 8b ec 83 ec 1c"},
    {0x5a1be0, "construct", "55 8b ec 51 89 4d fc"},
    {0x5b9030, "construct", "55 8b ec 51 89 4d fc"},
    {0x5a4010, "call_then_member", "55 8b ec 51 89 4d fc"},
    {0x5b5fc0, "call_then_member", "55 8b ec 51 89 4d fc"},
    {0x59fa70, "copy_text_to", "55 8b ec 51 89 4d fc"},
    {0x5a45f0, "copy_text_to", "55 8b ec 51 89 4d fc"},
    {0x5b62a0, "copy_text_to", "55 8b ec 51 89 4d fc"},
    {0x5b6a50, "copy_text_to", "55 8b ec 51 89 4d fc"},
    {0x59d080, "query_counter_at", "55 8b ec 51 89 4d fc"},
    {0x5a1a80, "query_counter_at", "55 8b ec 51 89 4d fc"},
    {0x5b8fb0, "clear_8_and_4c", "55 8b ec 51 89 4d fc"},
    {0x5a3eb0, "set_and_notify", "55 8b ec 51 89 4d fc"},
    {0x5c8c90, "adjusted_query_interface", "83 6c 24 04 04"},
    {0x5c8ca0, "adjusted_add_ref", "83 6c 24 04 04"},
    {0x5c8cb0, "adjusted_release", "83 6c 24 04 04"},
    {0x5c8cc0, "adjusted_query_interface", "83 6c 24 04 08"},
    {0x5c8cd0, "adjusted_add_ref", "83 6c 24 04 08"},
    {0x5c8ce0, "adjusted_release", "83 6c 24 04 08"},
    {0x5c8cf0, "adjusted_query_interface", "83 6c 24 04 0c"},
    {0x5c8d00, "adjusted_add_ref", "83 6c 24 04 0c"},
    {0x5c8d10, "adjusted_release", "83 6c 24 04 0c"},
    {0x5c8d20, "adjusted_query_interface", "83 6c 24 04 10"},
    {0x5c8d30, "adjusted_add_ref", "83 6c 24 04 10"},
    {0x5c8d40, "adjusted_release", "83 6c 24 04 10"},
    {0x5c8d50, "adjusted_get_c", "83 6c 24 04 04"},
    {0x5c8d60, "adjusted_not_implemented", "83 6c 24 04 04"},
    {0x5c7f30, "set_inner_44", "55 8b ec 8b 45 08"},
    {0x59c4d0, "hide_member", "55 8b ec 83 ec 10"},
    {0x59f730, "reset_fields", "55 8b ec 51 89 4d fc"},
    {0x5a33a0, "free_member_with", "55 8b ec 83 ec 08"},
    {0x5a33e0, "free_member_with", "55 8b ec 83 ec 08"},
    {0x5a3420, "free_member_with", "55 8b ec 83 ec 08"},
    {0x5a3460, "free_member_with", "55 8b ec 83 ec 08"},
    {0x5b9970, "free_member_with", "55 8b ec 83 ec 08"},
    {0x5b99c0, "free_member_with", "55 8b ec 83 ec 08"},
    {0x5c82f0, "destroy_5c82f0", "55 8b ec 6a ff"},
    {0x5c6fc0, "set_vtable", "55 8b ec 51 89 4d fc"},
    {0x5a3520, "reset_5a3520", "55 8b ec 51 89 4d fc"},
    {0x5b5430, "reset_5b5430", "55 8b ec 51 89 4d fc"},
    {0x5b8b40, "reset_5b8b40", "55 8b ec 51 89 4d fc"},
    {0x5a3740, "free_all_5a3740", "55 8b ec 83 ec 08"},
    {0x5a4290, "get_vector", "55 8b ec 51 89 4d fc"},
    {0x5b6240, "get_vector", "55 8b ec 51 89 4d fc"},
    {0x5a4620, "set_vector", "55 8b ec 51 89 4d fc"},
    {0x5b6680, "set_vector", "55 8b ec 51 89 4d fc"},
    {0x5a49d0, "set_vector", "55 8b ec 51 89 4d fc"},
    {0x5b62d0, "set_vector", "55 8b ec 51 89 4d fc"},
    {0x5a4a00, "set_xyz", "55 8b ec 51 89 4d fc"},
    {0x5b66b0, "set_xyz", "55 8b ec 51 89 4d fc"},
    {0x5b8250, "set_5b8250", "55 8b ec 51 89 4d fc"},
    {0x5a4bd0, "allocate_pointers", "55 8b ec 83 ec 08"},
    {0x5b6880, "allocate_pointers", "55 8b ec 83 ec 08"},
    {0x5a5610, "set_23c", "55 8b ec 51 89 4d fc"},
    {0x5b68c0, "forward_5a0620", "55 8b ec 51 89 4d fc"},
    {0x5bfe50, "deep_field", "55 8b ec 83 ec 10"},
    {0x5bfe80, "deep_field", "55 8b ec 83 ec 10"},
    {0x59f3b0, "time_part", "55 8b ec 83 ec 14"},
    {0x59f430, "time_part", "55 8b ec 83 ec 14"},
    {0x59f4b0, "time_part", "55 8b ec 83 ec 14"},
    {0x59f530, "time_part", "55 8b ec 83 ec 14"},
    {0x5a0290, "release_17", "55 8b ec 83 ec 0c"},
    {0x5a1610, "each_entry_98", "55 8b ec 83 ec 08"},
    {0x5a1730, "each_entry_98", "55 8b ec 83 ec 08"},
    {0x5a1ae0, "init_5a1ae0", "55 8b ec 51 89 4d fc"},
    {0x5a2dc0, "lookup_pair", "55 8b ec 83 ec 08"},
    {0x5a34a0, "free_40_44", "55 8b ec 83 ec 0c"},
    {0x5a36c0, "delete_all_5a36c0", "55 8b ec 83 ec 18"},
    {0x5a4170, "get_vector_ret", "55 8b ec 83 ec 10"},
    {0x5a4220, "get_two_vectors", "55 8b ec 51 89 4d fc"},
    {0x5a42d0, "pass_to_1d4", "55 8b ec 51 89 4d fc"},
    {0x5a4a90, "set_frame", "55 8b ec 51 89 4d fc"},
    {0x5b6740, "set_frame", "55 8b ec 51 89 4d fc"},
    {0x5b61d0, "get_two_vectors", "55 8b ec 51 89 4d fc"},
    {0x5b6120, "get_vector_ret", "55 8b ec 83 ec 10"},
    {0x5a7140, "each_virtual_20", "55 8b ec 83 ec 08"},
    {0x5b6e00, "each_virtual_20", "55 8b ec 83 ec 08"},
    {0x5a7ba0, "delete_plain", "55 8b ec 83 ec 10"},
    {0x5a7d90, "delete_plain", "55 8b ec 83 ec 10"},
    {0x5b7600, "delete_plain", "55 8b ec 83 ec 10"},
    {0x5a7c10, "free_in_loop", "55 8b ec 83 ec 0c"},
    {0x5b56d0, "free_in_loop", "55 8b ec 83 ec 0c"},
    {0x5a7d10, "delete_all", "55 8b ec 83 ec 18"},
    {0x5a9eb0, "entry_apply_2d8_and_update", "55 8b ec 51 89 4d fc"},
    {0x5a9ef0, "entry_matrix", "55 8b ec 83 ec 44"},
    {0x5b5660, "free_94_8c", "55 8b ec 83 ec 0c"},
    {0x5b6aa0, "forward_5b6aa0", "55 8b ec 51 89 4d fc"},
    {0x5b7670, "delete_all", "55 8b ec 83 ec 18"},
    {0x5b77f0, "delete_all", "55 8b ec 83 ec 18"},
    {0x5b76f0, "free_in_loop", "55 8b ec 83 ec 0c"},
    {0x5b7870, "delete_plain", "55 8b ec 83 ec 10"},
    {0x5b8e70, "lookup_pair", "55 8b ec 83 ec 08"},
    {0x5b90a0, "construct_5b90a0", "55 8b ec 6a ff"},
    {0x5bac10, "create_vertex_buffer", "55 8b ec 51 89 4d fc"},
    {0x5bbf40, "each_5bbf40", "55 8b ec 83 ec 08"},
    {0x5bd830, "construct_5bd830", "55 8b ec 6a ff"},
    {0x5b5730, "construct_5b5730", "55 8b ec 6a ff"},
    {0x5b8bb0, "collect_unique", "55 8b ec 81 ec 64 06 00 00"},
    {0x5a2b00, "collect_unique", "55 8b ec 81 ec 64 06 00 00"},
    {0x5a7640, "copy_to_5a7640", "55 8b ec 6a ff"},
    {0x5b0520, "release_5b0520", "55 8b ec 83 ec 7c"},
    {0x5a2820, "build_vertices_5a2820", "55 8b ec 83 ec 44"},
    {0x5a3780, "construct_5a3780", "55 8b ec 83 ec 34"},
    {0x5c2910, "save_5c2910", "55 8b ec 6a ff"},
    {0x5a8b00, "construct_5a8b00", "55 8b ec 6a ff"},
    {0x5a2450, "draw_part", "55 8b ec 51 89 4d fc"},
    {0x5b87d0, "draw_part", "55 8b ec 51 89 4d fc"},
    {0x5b9600, "draw_skinned_part_5b9600", "55 8b ec 51 89 4d fc"},
    {0x5c08a0, "first_5c08a0", "55 8b ec 83 ec 24"},
    {0x5c3340, "destroy_5c3340", "55 8b ec 6a ff"},
    {0x5c37f0, "construct_5c37f0", "55 8b ec 6a ff"},
    {0x5c80b0, "construct_5c80b0", "55 8b ec 6a ff"},
    {0x59cdb0, "frame_seconds", "55 8b ec 83 ec 1c"},
    {0x59ce40, "frame_rate", "55 8b ec 83 ec 24"},
    {0x59cf60, "interval_rate", "55 8b ec 83 ec 1c"},
    {0x59f320, "time_part", "55 8b ec 83 ec 14"},
    {0x5a17b0, "frame_seconds", "55 8b ec 83 ec 1c"},
    {0x5a1840, "frame_rate", "55 8b ec 83 ec 24"},
    {0x5a1960, "interval_rate", "55 8b ec 83 ec 1c"},
    {0x5a1c50, "construct_5a1c50", "55 8b ec 6a ff"},
    {0x5a2e20, "construct_5a2e20", "55 8b ec 51 89 4d fc"},
    {0x5a35b0, "free_88_8c_90", "55 8b ec 83 ec 10"},
    {0x5a4b20, "update_bone_matrix", "55 8b ec 83 ec 44"},
    {0x5a5580, "set_parts_24", "55 8b ec 83 ec 14"},
    {0x5a5650, "link_parts", "55 8b ec 83 ec 10"},
    {0x5a7c70, "free_meshes", "55 8b ec 83 ec 08"},
    {0x5a88b0, "draw_point", "55 8b ec 83 ec 1c"},
    {0x5a9b80, "find_mesh_by_name", "55 8b ec 83 ec 28"},
    {0x5b07f0, "release_models", "55 8b ec 83 ec 08"},
    {0x5b0940, "release_models", "55 8b ec 83 ec 08"},
    {0x5b5560, "free_94_90_8c", "55 8b ec 83 ec 10"},
    {0x5b5eb0, "release_skin_5b5eb0", "55 8b ec 83 ec 10"},
    {0x5b67d0, "update_bone_matrix", "55 8b ec 83 ec 44"},
    {0x5b7750, "free_meshes", "55 8b ec 83 ec 08"},
    {0x5b7980, "construct_5b7980", "55 8b ec 6a ff"},
    {0x5b8ed0, "init_5b8ed0", "55 8b ec 83 ec 08"},
    {0x5bd8b0, "destroy_5bd8b0", "55 8b ec 6a ff"},
    {0x5c6fe0, "construct_5c6fe0", "55 8b ec 6a ff"},
    {0x5a03a0, "init_5a03a0", "55 8b ec 51 89 4d fc"},
    {0x5a3140, "release_5a3140", "55 8b ec 83 ec 10"},
    {0x5a3ee0, "release_bones_5a3ee0", "55 8b ec 83 ec 14"},
    {0x5c3870, "delete_arrays_5c3870", "55 8b ec 83 ec 34"},
    {0x5a8e20, "destroy_5a8e20", "55 8b ec 6a ff"},
    {0x5b6ce0, "draw_parts_5b6ce0", "55 8b ec 83 ec 4c"},
    {0x5a4030, "get_vec3", "55 8b ec 51 89 4d fc"},
    {0x5b5fe0, "get_vec3", "55 8b ec 51 89 4d fc"},
    {0x5a4060, "look_direction", "53 8b dc 51 83 e4 f0"},
    {0x5b6010, "look_direction", "53 8b dc 51 83 e4 f0"},
    {0x5a3250, "create_indices_5a3250", "55 8b ec 83 ec 18"},
    {0x5a4810, "look_at", "55 8b ec 83 ec 40"},
    {0x5b64c0, "look_at", "55 8b ec 83 ec 40"},
    {0x59c130, "construct_59c130", "55 8b ec 6a ff"},
    {0x5a2fc0, "copy_5a2fc0", "55 8b ec 51 89 4d fc"},
    {0x5c39e0, "tree_insert_unique", "55 8b ec 83 ec 60"},
    {0x5c4450, "tree_insert_unique", "55 8b ec 83 ec 54"},
    {0x5a4650, "look_along", "55 8b ec 83 ec 5c"},
    {0x5b6300, "look_along", "55 8b ec 83 ec 5c"},
    {0x5b9a30, "create_vertices_5b9a30", "55 8b ec 83 ec 28"},
    {0x5b6b00, "draw_animated_parts_5b6b00", "55 8b ec 83 ec 4c"},
    {0x5bac60, "texture_index_5bac60", "55 8b ec 81 ec ec 00 00 00"},
    {0x5baa00, "size_quad_5baa00", "55 8b ec 83 ec 34"},
    {0x5a2200, "draw_model_5a2200", "55 8b ec 51 89 4d fc"},
    {0x5b6e70, "part_bounds", "55 8b ec 83 ec 74"},
    {0x5bd5b0, "release_meshes_5bd5b0", "55 8b ec 83 ec 30"},
    {0x5a7900, "part_bounds", "55 8b ec 81 ec 8c 00 00 00"},
    {0x5b7aa0, "build_skinned_vertices_5b7aa0", "55 8b ec 83 ec 58"},
    {0x5c7520, "build_mesh_5c7520", "55 8b ec 83 ec 34"},
    {0x5a3a70, "construct_copy_5a3a70", "55 8b ec 6a ff"},
    {0x5a7fe0, "draw_box_5a7fe0", "55 8b ec 81 ec 34 01 00 00"},
    {0x5a83d0, "draw_box_5a83d0", "55 8b ec 81 ec b0 01 00 00"},
    {0x5b59e0, "construct_copy_5b59e0", "55 8b ec 6a ff"},
    {0x5b7e30, "bone_palette_5b7e30", "55 8b ec 81 ec e0 01 00 00"},
    {0x5b7100, "copy_model_5b7100", "55 8b ec 6a ff"},
    {0x5c33a0, "load_5c33a0", "55 8b ec 6a ff"},
    {0x5b9120, "skin_5b9120", "55 8b ec 81 ec ac 01 00 00"},
    {0x5a1d10, "bone_palette_device_5a1d10", "55 8b ec 81 ec 28 03 00 00"},
    {0x5b8280, "render_skin_mesh_5b8280", "55 8b ec 81 ec 58 01 00 00"},
    {0x5a6a40, "draw_car_5a6a40", "55 8b ec 81 ec 70 02 00 00"},
    {0x5a8ff0, "release_models_5a8ff0", "55 8b ec 81 ec 84 01 00 00"},
    {0x5a5710, "draw_character_5a5710", "55 8b ec b8 f0 14 00 00 e8 83 80 0d 00"},
    {0x59c900, "session_connect_59c900", "55 8b ec 6a ff 68 06 de 69 00"},
    {0x5c71b0, "load_nodes_5c71b0", "55 8b ec 6a ff 68 48 ed 69 00"},
    {0x5c0020, "prune_and_save_5c0020", "55 8b ec 6a ff 68 20 e8 69 00"},
    {0x5c2e90, "replace_entries_5c2e90", "55 8b ec 6a ff 68 b5 ea 69 00"},
    {0x5bbf80, "load_mesh_5bbf80", "55 8b ec 6a ff 68 e6 e6 69 00"},
    {0x5ca5fd, "aes_cbc", "55 8b ec 83 7d 08 00 74 12"},
    {0x5ca642, "aes_cbc", "55 8b ec 83 7d 08 00 74 12"},
    {0x472c20, "string_copy_472c20", "55 8b ec 6a ff 68 50 5f 69 00"},
};
static_assert(std::size(meshFileRows) == 193);

/// The files whose rows the mesh table takes, with the rows those files register themselves.
void addMeshTableSources(Rows& pool) {
    for (auto* add : {addMeshRows,           addSkinnedMeshRows,  addMeshDrawingRows,  addModelRows,
                      addModelTransformRows, addModelDrawingRows, addModelReleaseRows, addEffectBanks,
                      addCharacterStoreRows, addModelEntryRows,   addKeyFrameRows,     addSkeletonRows,
                      addAnimationStateRows, addAttachmentRows,   addFrameClockRows,   addAssetCipherRows,
                      addBrowserSite,        addEffectQuadRows,   addDebugShapeRows,   addStringGrowthRows,
                      addSessionClientRows})
        add(pool);
}

Rows makeMeshTable() {
    Rows pool;
    addMeshTableSources(pool);
    Rows table;
    for (const MeshTableRow& listed : meshFileRows) {
        const auto found = std::ranges::find(pool, listed.address, &Row::address);
        if (found == pool.end()) {
            log("re_misc: the mesh table's %s (0x%06x) has no function", listed.name, listed.address);
            continue;
        }
        table.push_back({listed.address, listed.prologue, found->host, listed.name});
    }
    return table;
}

}  // namespace

bool inMeshTable(Address address) {
    return std::ranges::find(meshFileRows, address, &MeshTableRow::address) != std::end(meshFileRows);
}

void addOutsideMeshTable(Rows& rows, void (*add)(Rows&)) {
    Rows all;
    add(all);
    std::ranges::copy_if(all, std::back_inserter(rows),
                         [](const Row& each) { return !inMeshTable(static_cast<Address>(each.address)); });
}

void addEngineAssets(Rows& rows) {
    addOutsideMeshTable(rows, addAssetCipherRows);
    addTextureRows(rows);
    addAseRows(rows);
    addFileNameRows(rows);
    addStringResourceRow(rows);
}

/// With the model rows that the mesh table does not hold, the animation choice and the bone release.
void addEngineAnimation(Rows& rows) {
    for (auto* add : {addKeyFrameRows, addSkeletonRows, addAnimationStateRows, addAttachmentRows,
                      addFrameClockRows, addModelRows})
        addOutsideMeshTable(rows, add);
    addUnlistedEffectBankRows(rows);
}

void addEngineMesh(Rows& rows) {
    static const Rows table = makeMeshTable();
    rows.insert(rows.end(), table.begin(), table.end());
}

/// The character store, its loaders and its entries, in the order of their table.
void addGameCharacters(Rows& rows) {
    constexpr const char* framePrologue = "55 8b ec 83 ec 08";
    constexpr const char* unwindPrologue = "55 8b ec 6a ff";
    static const Rows table{
        row(0x5aa5a0, framePrologue, setEntryFlag, "set_entry_flag"),
        row(0x5aa5d0, memberPrologue, storeValue2d8, "store_value_2d8"),
        row(0x5a3570, framePrologue, freeMemberWith<MeshSet, &MeshSet::meshes>, "free_member_with"),
        row(0x5a99c0, memberPrologue, entryApply2d8, "entry_apply_2d8"),
        row(0x5a9e80, memberPrologue, entryVirtual8, "entry_virtual_8"),
        row(client::setModelAnimation, framePrologue, setModelAnimation, "entry_5a0620"),
        row(0x5a9cd0, memberPrologue, makeEntry, "make_entry_5a9cd0"),
        row(0x5a9dd0, framePrologue, setMatrix, "set_matrix_5a9dd0"),
        row(0x5a9e00, memberPrologue, chooseModelAnimation, "entry_5a71b0"),
        row(0x5a9f30, "55 8b ec 83 ec 44", entryMatrix, "entry_matrix"),
        row(0x5b08d0, framePrologue, updateEntries, "update_entries_5b08d0"),
        row(0x5a8f40, framePrologue, startRenderer, "start_renderer"),
        row(
            0x5a9c30, "55 8b ec 81 ec 0c 02 00 00",
            +[](CharacterModels& models) { return models.loadSkinEffect(); }, "load_skin_effect"),
        row(0x5a9d40, "55 8b ec 83 ec 10", releaseEntry, "release_entry_5a9d40"),
        row(0x5a99f0, unwindPrologue, makeModel, "make_model_5a99f0"),
        row(0x5ad2b0, "55 8b ec 81 ec d4 00 00 00", loadBinaryAnimation, "load_binary_animation_5ad2b0"),
        row(0x5a9f70, unwindPrologue, setCarPart, "set_car_part_5a9f70"),
        row(0x5ad830, unwindPrologue, loadItem, "load_item_5ad830"),
        row(0x5ac530, unwindPrologue, loadCharacter, "load_character_5ac530"),
        row(0x5ab670, unwindPrologue, loadMeshCharacterModels, "load_mesh_5ab670"),
        row(0x5aa600, "55 8b ec 81 ec 80 01 00 00", loadSkeleton, "load_skeleton_5aa600"),
        row(0x5ae230, unwindPrologue, loadAnimatedItem, "load_animated_item_5ae230"),
        row(0x5af230, unwindPrologue, loadCharacterList, "load_character_list_5af230"),
        row(0x4934e0, framePrologue, updateAvatars, "update_avatars_4934e0"),
    };
    rows.insert(rows.end(), table.begin(), table.end());
}

void describeEngineModels(ImageBuilder& image) {
    describeAssetCipher(image);
    describeMesh(image);
    describeSkinnedMeshes(image);
    describeMeshDrawing(image);
    describeModels(image);
    describeAttachments(image);
}

}  // namespace vantorel
