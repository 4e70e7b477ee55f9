/*
 * Lists the rendering functions against the client addresses they belong to, and describes the
 * data that goes with them. A row joins an address and a function under a name, in most cases with
 * a string of bytes. The functions themselves live in the other rendering sources; only small
 * helpers without a better home are defined here. addEngineRender and addDebugShapeRows fill the
 * caller's registry, while describeEngineRender fills an image with tables and starting values.
 */
#include "client/engine/render/rows.h"

#include "client/engine/render/debug_shapes.h"
#include "client/engine/render/lightmapped_mesh.h"
#include "client/engine/render/meshes.h"
#include "client/engine/render/scene.h"
#include "client/engine/render/screenshots.h"
#include "client/engine/render/start_up.h"
#include "client/engine/render/view.h"
#include "client/runtime/support_rows.h"

namespace vantorel {
namespace {

constexpr Address meshDeletingDestructor = 0x4aa620;
constexpr Address frustumDeletingDestructor = 0x4ad5c0;

// Sets the class table and nothing else, so the other fields keep whatever the memory held. The
// planes are not ready for use after this. It returns the object, as a constructor called by
// address does.
CFRUSTUM& constructEmptyFrustum(CFRUSTUM& frustum) {
    frustum.table = CFRUSTUM::classTable;
    return frustum;
}

/// The box drawer that only its client address names.
constexpr auto client_5a83d0 = drawPlacedBox;

// Both pointers must be set, since neither is tested. They keep their old values afterwards, so
// the pair must not be released again through them.
void releaseTwo(Ptr32<IUnknown> (&pair)[2]) {
    for (IUnknown* object : pair)
        object->Release();
}

}  // namespace

// A function's parameters have to match what callers of its address pass, so changing a signature
// in this list means more than changing its C++ callers.
void addEngineRender(Rows& rows) {
    addRows(rows,
            {
                row(0x4db100, "55 8b ec 51 89 4d fc", createDirectDraw, "create_direct_draw"),
                row(0x414910, "55 8b ec 83 ec 4c", saveBitmap, "save_bitmap"),
                row(0x410b90, "55 8b ec 81 ec fc 01 00 00", projectTexture, "project_texture_410b90"),
                row(0x4839c0, "55 8b ec 51 89 4d fc", createRenderSurface, "create_render_surface"),
                row(0x48f6b0, "55 8b ec 83 ec 2c", viewMatrix, "view_matrix_48f6b0"),
                row(0x4ad5a0, "55 8b ec 51 89 4d fc", constructEmptyFrustum, "set_vtable"),
                row(0x4ac370, "55 8b ec 51 89 4d fc", cloneEffectMesh, "clone_effect_mesh"),
                row(0x4ac4d0, "55 8b ec 83 ec 0c", drawEffectMesh, "draw_effect_mesh"),
                row(0x4ad3d0, "55 8b ec 83 ec 0c", convertMesh, "convert_mesh"),
                row(0x4ad0f0, "55 8b ec 83 ec 38", drawNearSubsets, "draw_near_subsets"),
                row(0x4ac0c0, "55 8b ec 83 ec 0c", cloneMeshes, "clone_meshes"),
                row(0x4ac200, "55 8b ec 83 ec 0c", cloneMeshesDeclared, "clone_meshes_declared"),
                row(0x4adaf0, "55 8b ec 51 89 4d fc", sphereInView, "sphere_in_view"),
                row(0x4ad610, "55 8b ec 81 ec 2c 01 00 00", constructFrustum, "construct_frustum_4ad610"),
                row(0x406a60, "55 8b ec 81 ec f0 0b 00 00", initD3d, "init_d3d_406a60"),
                row(0x408650, "53 8b dc 51 83 e4 f0", drawSky, "sky_408650"),
                row(client::setProjectionMatrix, "55 8b ec 83 ec 40", setProjectionMatrix, "set_projection"),
                row(0x4f79d0, "55 8b ec 83 ec 0c", makeLight, "make_light"),
                row(0x4f86c0, "55 8b ec 81 ec d8 00 00 00", projectPointToScreen, "project_to_screen"),
                row(0x4f6a90, "55 8b ec 81 ec 1c 03 00 00", drawSubsets4f6a90, "draw_subsets_4f6a90"),
                row(0x4ac5b0, drawSubsets, "draw_subsets_4ac5b0"),
            });
}

void addDebugShapeRows(Rows& rows) {
    addRows(rows, {
                      row(0x5a7fe0, "55 8b ec 81 ec 34 01 00 00", drawBox, "draw_box_5a7fe0"),
                      row(0x5a83d0, "55 8b ec 81 ec b0 01 00 00", client_5a83d0, "draw_box_5a83d0"),
                      row(0x5a88b0, "55 8b ec 83 ec 1c", drawPoint, "draw_point"),
                  });
}

// Each of the two class tables gets a single entry, the deleting destructor at its client address.
void describeEngineRender(ImageBuilder& image) {
    image.virtualTable(D3DMESH::classTable, {meshDeletingDestructor});
    image.virtualTable(CFRUSTUM::classTable, {frustumDeletingDestructor});
    image.set(rearMirrorWithShaders, 0);
    image.set(rearMirrorWithoutShaders, 0);
    image.set(directDrawInterface, IID_IDirectDraw7);
}

namespace supportRows {

// Stands as a constant of its own rather than in one of the lists above.
const Row releaseTwoRow = row(0x419f60, "55 8b ec 51 89 4d fc", releaseTwo, "release_two");

}  // namespace supportRows

}  // namespace vantorel
