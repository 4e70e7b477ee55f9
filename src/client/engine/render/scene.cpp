/*
 * Draws the sky, the track and the local car's shadow, and finds the ground under a ray. The
 * shadow takes two steps: renderCarShadow draws the car as seen from a distant light into a
 * texture, and projectTexture then lays that texture over the collision mesh. They share the
 * shadow target, which initTarget must have prepared, and the second step uses the light
 * projection stored by the first. Most functions here change device states and set them back by
 * hand, so an early return has to come before the first change.
 */
#include "client/engine/render/scene.h"

#include "client/engine/characters/character_models.h"
#include "client/engine/characters/model_entries.h"
#include "client/engine/collision/collision.h"
#include "client/engine/collision/picking.h"
#include "client/engine/render/device_states.h"
#include "client/engine/render/engine_math.h"
#include "client/engine/render/meshes.h"
#include "client/engine/render/rows.h"
#include "client/engine/render/view.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/mesh/d3dx_mesh.h"
#include "client/state/map_cache.h"
#include "client/state/player_car.h"

namespace vantorel {
namespace {

constexpr uint32_t shadowSize = 512;
// The alpha is 64 of 255, about a quarter: blended by its alpha, the black leaves the track some
// three quarters of its brightness.
constexpr D3DCOLOR shadowColour = 0x40000000;

/// From this high, with so narrow a cone, the light sees the car almost without perspective.
constexpr float lightHeight = 1080000;
constexpr Vec2 lightCone{0.000048f, 0.000034f};

// The light stands over the world's origin, not over the car, but aims at the car, which therefore
// falls on the middle of the texture.
Matrix lightViewOf(Vec3 car) {
    return lookAtLH({0, lightHeight, 0}, car, {0, 1, 0});
}

Matrix lightProjection() {
    Matrix projection = perspectiveFor(app().fieldOfView, 20, lightHeight * 1000);
    // Only the two scales are replaced; the depth terms stay. 0.5 / 0.000048 is about 10,417, so
    // at a distance of 1,080,000 the texture reaches some 104 units to either side of the car, and
    // with 0.000034 some 73 the other way.
    projection.m[0][0] = 0.5f / lightCone.x;
    projection.m[1][1] = 0.5f / lightCone.y;
    return projection;
}

/// Replaces a device transform for the length of a scope.
class ScopedTransform {
public:
    // The old matrix is read in the initialiser list, before the body overwrites it. A copy would
    // restore it a second time, so copying is deleted.
    ScopedTransform(D3DTRANSFORMSTATETYPE type, const Matrix& matrix)
        : type_(type), saved_(theDevice->transform(type)) {
        theDevice->SetTransform(type, matrix);
    }
    ScopedTransform(const ScopedTransform&) = delete;
    ~ScopedTransform() { theDevice->SetTransform(type_, saved_); }

private:
    D3DTRANSFORMSTATETYPE type_;
    Matrix saved_;
};

void disableSecondStage() {
    setColourStage(1, D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_CURRENT);
    setAlphaStage(1, D3DTOP_DISABLE);
}

void textureOnFirstStage() {
    setColourStage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE);
}

/// Every pixel of the car becomes black with the alpha of the shadow colour.
void drawSilhouette(const ShadowTarget& target) {
    IDirect3DDevice9& device = *theDevice;
    // With blending off, overlapping parts of the car write the same alpha instead of adding up.
    // As all pixels are alike, neither depth nor the facing of a triangle matters.
    setRenderStates({{D3DRS_ALPHABLENDENABLE, false},
                     {D3DRS_CULLMODE, D3DCULL_NONE},
                     {D3DRS_ZENABLE, false},
                     {D3DRS_TEXTUREFACTOR, shadowColour}});
    device.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR);
    device.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
    device.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device.SetTransform(D3DTS_WORLD, target.carWorld);
    device.SetTransform(D3DTS_VIEW, target.lightView);
    device.SetTransform(D3DTS_PROJECTION, target.lightProjection);
    // If the local racer is not in use, the target stays as it was cleared and no shadow appears.
    if (localRacer().inUse)
        entryVirtual8(*theCharacterModels, app().localSlot);
    setRenderStates({{D3DRS_CULLMODE, D3DCULL_CCW}, {D3DRS_ZENABLE, true}});
    setAlphaStage(0, D3DTOP_DISABLE, D3DTA_TEXTURE);
    textureOnFirstStage();
}

void setVolumeAddress(D3DTEXTUREADDRESS mode) {
    setTextureAddress(mode);
    theDevice->SetSamplerState(0, D3DSAMP_ADDRESSW, mode);
}

}  // namespace

void initTarget(ShadowTarget& target, D3DMESH* track) {
    // The track changes with the map, so these two are set at every call, even when the target is
    // kept.
    target.mesh = track;
    target.world = Matrix::identity();
    // Every map load comes here and nothing releases the target, so making it again would leak a
    // render target and its texture with each race.
    if (target.texture)
        return;
    D3DXCreateRenderToSurface(theDevice.get(), shadowSize, shadowSize, D3DFMT_A8R8G8B8, true, D3DFMT_D16,
                              target.renderer);
    // Direct3D 9 allows render targets only in the default pool. The surface is the texture's
    // single level, so what is drawn on it can be sampled without a copy.
    if (SUCCEEDED(D3DXCreateTexture(theDevice.get(), shadowSize, shadowSize, 1, D3DUSAGE_RENDERTARGET,
                                    D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, target.texture)))
        target.texture->GetSurfaceLevel(0, target.surface);
}

/// The sky follows the camera's turns only, and lies behind everything.
void drawSky() {
    client::setProjectionMatrix(app().fieldOfView, 1, worldFar);
    Matrix turnOnly = theDevice->transform(D3DTS_VIEW);
    // Without its translation the view leaves the camera at the sky's centre, however far the car
    // drives. The saved view returns when the scope ends.
    turnOnly.setPosition({});
    const ScopedTransform view(D3DTS_VIEW, turnOnly);
    // Clamping keeps the filter from mixing in texels of the opposite edge, which would show as
    // seams.
    setTextureAddress(D3DTADDRESS_CLAMP);
    setRenderStates({{D3DRS_ALPHABLENDENABLE, false}, {D3DRS_ZENABLE, false}, {D3DRS_ZWRITEENABLE, false}});
    if (!app().freeView)
        drawEffectMesh(currentMapSlot().sky);
    setRenderStates({{D3DRS_ZENABLE, true}, {D3DRS_ZWRITEENABLE, true}});
    client::setProjectionMatrix(app().fieldOfView, worldNear, worldFar);
    setRenderStates({{D3DRS_ALPHABLENDENABLE, false}});
    setTextureAddress(D3DTADDRESS_WRAP);
    setRenderStates({{D3DRS_ZENABLE, true}});
}

void drawWithLightmap(const ShadowTarget& target) {
    textureOnFirstStage();
    blendByAlpha();
    disableSecondStage();
    theDevice->SetRenderState(D3DRS_FOGENABLE, true);
    // drawSubsets uses the world transform it finds, both for drawing and for leaving out chunks,
    // so it has to be set first.
    theDevice->SetTransform(D3DTS_WORLD, target.world);
    if (target.mesh)
        drawSubsets(*target.mesh);
    setRenderStates({{D3DRS_FOGENABLE, false}});
    theDevice->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 0);
    theDevice->SetTexture(1, nullptr);
    disableSecondStage();
    textureOnFirstStage();
}

void renderCarShadow(ShadowTarget& target) {
    IDirect3DDevice9& device = *theDevice;
    const Matrix world = device.transform(D3DTS_WORLD);
    const Matrix view = device.transform(D3DTS_VIEW);
    const Matrix projection = device.transform(D3DTS_PROJECTION);
    // The matrices are stored before the target is tested, so projectTexture finds a light
    // projection even when nothing could be drawn.
    target.carWorld = localRacer().world;
    target.lightView = lightViewOf(target.carWorld.position());
    target.lightProjection = lightProjection();
    // A target that could not be made has no surface to draw on.
    if (!target.renderer || FAILED(target.renderer->BeginScene(target.surface)))
        return;
    // Clears the shadow texture, so it must follow BeginScene. Zero alpha everywhere means that
    // only the silhouette will darken anything.
    device.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0);
    drawSilhouette(target);
    device.SetTransform(D3DTS_WORLD, world);
    device.SetTransform(D3DTS_VIEW, view);
    device.SetTransform(D3DTS_PROJECTION, projection);
    target.renderer->EndScene();
}

void projectTexture() {
    const auto& nearFaces = thePlayerCar->nearFaces;
    const CollisionMesh& ground = currentMapSlot().collision;
    // A list of near faces that is full, or claims more than it can hold, also means no shadow in
    // this frame.
    if (!ground.mesh || std::cmp_greater_equal(nearFaces.count, std::size(nearFaces.numbers)))
        return;

    IDirect3DDevice9& device = *theDevice;
    // With the texture transform off, the shadow would be sampled at the camera-space coordinates
    // themselves and its dark texels laid over the whole track; the matrix places it under the car.
    // The light's projection is a perspective one, so the coordinates are divided by their fourth.
    const Matrix clipToTexture = scalingMatrix(0.5f, -0.5f, 1) * translationMatrix(0.5f, 0.5f, 0);
    device.SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEPOSITION);
    device.SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT4 | D3DTTFF_PROJECTED);
    // Read from left to right: camera space back to the world, then into the light's view, its
    // projection and the texture.
    device.SetTransform(D3DTS_TEXTURE0, inverted(device.transform(D3DTS_VIEW)) *
                                            lightViewOf(localRacer().world.position()) *
                                            theShadowTarget->lightProjection * clipToTexture);
    device.SetTexture(0, theShadowTarget->texture);
    // The silhouette's alpha darkens the track; around it the texture is clear. With the vertex alpha of
    // 1 the whole track would darken.
    setColourStage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    setAlphaStage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE);
    // Wrapping would repeat the silhouette across the track; beyond the texture's edge the border
    // colour is used instead.
    setVolumeAddress(D3DTADDRESS_BORDER);
    setLinearFilters(0);
    setRenderStates({{D3DRS_ALPHABLENDENABLE, true}, {D3DRS_ZENABLE, false}});

    for (uint32_t subset = 0; subset < ground.subsetCount; ++subset)
        ground.mesh->DrawSubset(subset);

    setRenderStates({{D3DRS_ZENABLE, true}});
    device.SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    setVolumeAddress(D3DTADDRESS_WRAP);
    device.SetTexture(0, nullptr);
    device.SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    setRenderStates({{D3DRS_ALPHABLENDENABLE, false}});
    device.SetTransform(D3DTS_TEXTURE0, Matrix::identity());
}

void groundHit(const ShadowTarget& target, float& height, float& distance, Vec3& normal, Vec3& origin,
               Vec3& direction, const SubsetList& subsets) {
    // The caller's origin and direction are overwritten with the ray in the mesh's space. Without
    // a hit the height is noGround, and distance and normal keep their old values.
    const Ray ray = Ray{origin, direction}.inSpaceOf(target.world);
    origin = ray.origin;
    direction = ray.direction;
    height = noGround;
    if (!target.mesh || !target.mesh->deviceMesh)
        return;

    const ID3DXMesh& mesh = *target.mesh->deviceMesh;
    float nearest = 999999;
    for (const auto number : subsets.listed()) {
        const auto subset = static_cast<uint32_t>(number);
        // Numbers past the subset table are skipped, and water does not count as ground.
        if (subset >= target.mesh->allSubsets().size() ||
            target.mesh->subsets[subset].kind == MaterialKind::Water)
            continue;
        const MeshHits hits = D3DXIntersectSubset(&mesh, subset, origin, direction);
        std::array<Vec3, 3> corners;
        // A hit must be nearer than the best so far, so the order of the listed subsets does not
        // matter, except between equal distances.
        if (!hits || hits.nearest.Dist >= nearest || !mesh.faceCorners(hits.nearest.FaceIndex, corners))
            continue;
        const Vec3 first = corners[1] - corners[0];
        const Vec3 second = corners[2] - corners[0];
        distance = nearest = hits.nearest.Dist;
        normal = normalized(cross(first, second));
        // U and V weigh the two edges from the first corner. Corner heights of 10, 14 and 10 with
        // U = 0.25 give 10 + 0.25 * 4 = 11. Only the world's translation is added, so the height
        // holds for a world matrix that neither tilts nor scales, such as the identity set by
        // initTarget.
        height =
            corners[0].y + hits.nearest.U * first.y + hits.nearest.V * second.y + target.world.position().y;
    }
}

// Two addresses share the one lerp.
void addEngineScene(Rows& rows) {
    addRows(rows,
            {
                row(0x483c60, "55 8b ec 81 ec c4 01 00 00", initTarget, "init_target_483c60"),
                row(0x483db0, "55 8b ec 51 89 4d fc", drawWithLightmap, "draw_with_lightmap_483db0"),
                row(0x484820, "55 8b ec 81 ec fc 00 00 00", renderCarShadow, "render_car_shadow_484820"),
                row(0x484300, "55 8b ec 81 ec 18 01 00 00", groundHit, "ground_hit_484300"),
                row(0x4842e0, "55 8b ec 51 89 4d fc", lerp, "lerp"),
                row(0x485000, "55 8b ec 51 89 4d fc", lerp, "lerp"),
            });
}

}  // namespace vantorel
