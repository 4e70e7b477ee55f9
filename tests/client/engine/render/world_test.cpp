/*
 * Renders small made-up meshes through the client's drawing code and judges the results by pixels,
 * vertex counts and return codes. The fixture loads a two-subset mesh and fills in its textures
 * and draw order; most drawing then needs cloneEffectMesh first, which turns the loaded system
 * mesh into the device mesh. On that base the tests cover blending, ground rays, the car's shadow
 * and light maps. The later tests stand apart: one counts the vertices sent for a long road, and
 * two check the files written for screenshots.
 */
#include "client/engine/characters/character_models.h"
#include "client/engine/characters/model_entries.h"
#include "client/engine/collision/collision.h"
#include "client/engine/render/lightmapped_mesh.h"
#include "client/engine/render/meshes.h"
#include "client/engine/render/scene.h"
#include "client/engine/render/screenshots.h"
#include "client/engine/render/view.h"
#include "client/host/game_folder.h"
#include "client/platform/gl/backend.h"
#include "client/platform/mesh/d3dx_mesh.h"
#include "client/runtime/memory.h"
#include "client/state/map_cache.h"
#include "client/state/racers.h"
#include "os/files.h"
#include "sample_game/kit/mesh_builder.h"
#include "support/assets.h"
#include "support/client.h"
#include "support/folders.h"
#include "support/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace vantorel {
namespace {

using namespace test;

/// Two floors: subset 0 is red and lies at height 5, subset 1 is green and lies at 20.
class TwoFloors : public testing::Test {
protected:
    void SetUp() override {
        startScene();
        sample::MeshBuilder floors;
        for (float y : {5.0f, 20.0f}) {
            // The name changes with the height, "5.png" and then "20.png", and this is what splits
            // the quads into two subsets.
            floors.useMaterial(format("%g.png", y));
            floors.quad({-50, y, 50}, {50, y, 50}, {50, y, -50}, {-50, y, -50});
        }
        putGameFile("floors.x", floors.toXFile());
        ASSERT_EQ(D3DXLoadMeshFromXA("floors.x", 0, theDevice.get(), nullptr, nullptr, nullptr,
                                     &mesh.subsetCount, mesh.systemMesh),
                  S_OK);
        mesh.subsets = gameNewArray<MeshSubset>(2);
        mesh.textures = gameNewArray<Ptr32<IDirect3DTexture9>>(2);
        mesh.drawOrder = gameNewArray<int32_t>(2);
        // Subset 1 is drawn second, with texture 1. The matching entries of subset 0 are not
        // written here and are counted on to be zero.
        mesh.drawOrder[1] = mesh.subsets[1].textureIndex = 1;
        mesh.textures[0] = makeTexture(theDevice.get(), 1, {0xffff0000}).detach();
        // Half alpha lets the blending tests tell the kinds apart; an opaque surface ignores it.
        // `detach` hands the reference over to the mesh's array.
        mesh.textures[1] = makeTexture(theDevice.get(), 1, {0x8000ff00}).detach();
        initTarget(*theShadowTarget, &mesh);
    }

    /// The player's kart at `position`, its model ready to draw.
    static void placeKart(const Vec3& position) {
        // The order matters: the models are restarted, their renderer gets the device, and entry 0
        // exists before its matrix is set. Racer and model receive the same matrix, so they agree
        // on where the kart is.
        test::restartCharacterModels();
        startRenderer(*theCharacterModels, theDevice.get(), true);
        makeEntry(*theCharacterModels, 0, 0);
        localRacer().inUse = true;
        localRacer().world = Matrix::identity();
        localRacer().world.setPosition(position);
        setMatrix(*theCharacterModels, 0, localRacer().world);
    }

    D3DMESH& mesh = *gameNew<D3DMESH>();
};

TEST_F(TwoFloors, AMeshIsDrawnOnlyOnceItIsCloned) {
    EXPECT_EQ(drawEffectMesh(mesh), E_FAIL);
    EXPECT_EQ(drawSubsets(mesh), E_FAIL);
    // Cloning uses up the system mesh, which is why a second call fails. cloneMeshes still works
    // afterwards and reduces the vertices to a bare position, three floats or 12 bytes.
    EXPECT_EQ(cloneEffectMesh(mesh), S_OK);
    EXPECT_FALSE(mesh.systemMesh);
    EXPECT_EQ(cloneEffectMesh(mesh), E_FAIL);
    EXPECT_EQ(cloneMeshes(mesh, D3DFVF_XYZ), S_OK);
    EXPECT_EQ(mesh.deviceMesh->GetNumBytesPerVertex(), 12u);
    EXPECT_EQ(drawEffectMesh(mesh), S_OK);
}

TEST_F(TwoFloors, TheKindOfASurfaceDecidesHowItBlends) {
    cloneEffectMesh(mesh);
    // Stage 1 has no texture here, which reads as white: the signed add of a blended surface lightens it.
    const std::pair<MaterialKind, Rgba> cases[] = {
        {MaterialKind::Opaque, {0, 255, 0, 255}},    {MaterialKind::Masked, {127, 128, 0, 255}},
        {MaterialKind::Glowing, {255, 128, 0, 255}}, {MaterialKind::Blended, {191, 128, 64, 255}},
        {MaterialKind::Water, {127, 128, 0, 255}},   {MaterialKind::Shadow, {127, 128, 0, 255}}};
    // The camera looks down through the green floor at the red one, so the centre pixel mixes the
    // two. With alpha 128/255, Masked gives 127 red and 128 green; Glowing keeps the full red and
    // adds 128 green. For Blended, the signed add lifts green to about {128, 255, 128}; half of
    // that over half the red is {191, 128, 64}.
    for (const auto& [kind, expected] : cases) {
        mesh.subsets[1].kind = kind;
        beginFrame({0, 100, -10}, {});
        drawWithLightmap(*theShadowTarget);
        const Rgba centre = snapshot("floors").at(512, 384);
        EXPECT_TRUE(nearColour(centre, expected, 3)) << int(kind) << ' ' << centre;
        // The draw must leave the world projection in place and blending off, or whatever is drawn
        // next would inherit its state.
        EXPECT_EQ(theDevice->transform(D3DTS_PROJECTION),
                  perspectiveFor(app().fieldOfView, worldNear, worldFar));
        EXPECT_FALSE(theDevice->renderState(D3DRS_ALPHABLENDENABLE));
    }
}

TEST_F(TwoFloors, ARayMeetsTheNearestListedSolidSurface) {
    cloneEffectMesh(mesh);
    float distance = 0;
    const auto heightAmong = [&](const SubsetList& subsets) {
        float height = 0;
        // The direction is deliberately not of unit length. From height 100 down to 5 the distance
        // is still 95, not the 47.5 steps of this vector.
        Vec3 normal{}, origin{1, 100, 2}, down{0, -2, 0};
        groundHit(*theShadowTarget, height, distance, normal, origin, down, subsets);
        return height;
    };
    EXPECT_FLOAT_EQ(heightAmong({2, {0, 1}}), 20);
    mesh.subsets[1].kind = MaterialKind::Water;
    EXPECT_FLOAT_EQ(heightAmong({2, {0, 1}}), 5);
    // Subset 1 is water by now and 7 is no subset of this mesh, so nothing solid is left. The miss
    // leaves `distance` at the 95 of the hit before it.
    EXPECT_EQ(heightAmong({2, {1, 7}}), noGround);
    EXPECT_FLOAT_EQ(distance, 95);
}

TEST_F(TwoFloors, TheCarsSilhouetteIsRenderedFromAbove) {
    // The next map load takes the target as it is, rather than leaking it for a new one.
    IDirect3DTexture9* const texture = theShadowTarget->texture;
    initTarget(*theShadowTarget, &mesh);
    EXPECT_EQ(theShadowTarget->texture.get(), texture);
    // Far from the origin, so the silhouette is only centred in the texture if the shadow's camera
    // follows the kart.
    placeKart({3000, 0, 2000});
    beginFrame({0, 0, -1}, {}, 0xffffffff);
    // Rendering the silhouette needs a view of its own; the frame's view must be back afterwards.
    const Matrix view = theDevice->transform(D3DTS_VIEW);
    renderCarShadow(*theShadowTarget);
    EXPECT_EQ(theDevice->transform(D3DTS_VIEW), view);

    // Blended onto a white frame, the texture darkens the pixels under the silhouette and leaves
    // its corner white.
    Sprite9->Begin(D3DXSPRITE_ALPHABLEND);
    Sprite9->draw(theShadowTarget->texture, 0, 0);
    Sprite9->End();
    const DecodedImage frame = snapshot("car_shadow");
    EXPECT_LT(frame.at(256, 256).r, 200);
    EXPECT_EQ(frame.at(10, 10).r, 255);
}

/// The race renders the silhouette and lays it on the track inside its own scene, and draws on after it.
TEST_F(TwoFloors, TheCarsShadowDarkensTheTrackUnderItAlone) {
    placeKart({10, 5, 10});
    cloneEffectMesh(mesh);
    // Must follow cloneEffectMesh, which makes the device mesh borrowed here. A count of 1 limits
    // the ground to the floor at height 5, on which the kart stands.
    CollisionMesh& ground = currentMapSlot().collision;
    ground.mesh = mesh.deviceMesh;
    ground.subsetCount = 1;

    beginFrame({10, 300, -150}, {10, 5, 10}, 0xff808080);
    ASSERT_EQ(theDevice->BeginScene(), S_OK);
    renderCarShadow(*theShadowTarget);
    projectTexture();
    const DecodedImage frame = snapshot("car_shadow_on_track");
    EXPECT_EQ(theDevice->EndScene(), S_OK);
    // The map slot is not part of the fixture, so it must let go of the mesh before the test ends.
    ground.mesh = nullptr;

    // The shadow takes the grey from 128 to 96, a quarter less. The floor's own red appears
    // nowhere, because projectTexture lays down the shadow and not the surface.
    EXPECT_TRUE(nearColour(frame.at(512, 384), {96, 96, 96, 255}, 4)) << frame.at(512, 384);
    EXPECT_EQ(frame.at(420, 480), (Rgba{128, 128, 128, 255})) << "beside the car";
}

TEST_F(TwoFloors, ALightMapIsAddedUnlessTheSubsetGlows) {
    LightmappedMesh& lit = *gameNew<LightmappedMesh>();
    LightmappedSubset& subset = *(lit.subsets = gameNew<LightmappedSubset>());
    lit.device = theDevice.get();
    // The textures are shared with the fixture's mesh: red serves as the surface and entry 1,
    // green, as the light map.
    lit.textures = mesh.textures;
    lit.drawOrder = gameNewArray<int32_t>(lit.drawCount = 1);
    subset.enabled = true;
    subset.radius = 50;
    subset.vertexCount = 3;
    subset.faceCount = subset.lightmapTexture = 1;
    theDevice->CreateVertexBuffer(3 * sizeof(LightmappedVertex), 0, 0, D3DPOOL_MANAGED, subset.vertexBuffer);
    theDevice->CreateIndexBuffer(3 * sizeof(uint16_t), 0, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                 subset.indexBuffer);
    // One triangle around the origin, so the centre pixel read below falls inside it.
    for (uint16_t i = 0; Vec3 corner : {Vec3{-30, -30, 0}, Vec3{30, -30, 0}, Vec3{0, 30, 0}}) {
        subset.vertexBuffer->lock<LightmappedVertex>()[i] = {corner, {}, {}};
        subset.indexBuffer->lock<uint16_t>()[i] = i;
        ++i;
    }
    subset.vertexBuffer->Unlock();
    subset.indexBuffer->Unlock();

    // Opaque mixes red with the green light map and hides the blue background. Additive adds the
    // red to the blue and shows no green, so the light map was left out.
    for (auto [blend, expected] : {std::pair{LightmapBlend::Opaque, Rgba{128, 128, 0, 255}},
                                   {LightmapBlend::Additive, {255, 0, 255, 255}}}) {
        subset.blend = blend;
        beginFrame({0, 0, -100}, {}, 0xff0000ff);
        drawSubsets4f6a90(lit);
        const Rgba centre = snapshot("lightmapped").at(512, 384);
        EXPECT_TRUE(nearColour(centre, expected)) << centre;
    }
}

/// Two stretches of a road in one subset, 128 quads each: one ahead of the viewer, one far behind.
TEST(TrackChunks, OnlyTheStretchesInViewAreSent) {
    startScene();
    theDevice->Present();  // The counts below are those of this test's frames alone.
    sample::MeshBuilder road;
    road.useMaterial("road.png");
    for (float z : {200.0f, -20000.0f})
        for (int32_t i = 0; i < 128; ++i) {
            // Quads 2 wide run from x -128 to 128, which makes each stretch 256 wide and 40 deep.
            const float x = static_cast<float>(i) * 2 - 128;
            road.quad({x, 0, z + 40}, {x + 2, 0, z + 40}, {x + 2, 0, z}, {x, 0, z});
        }
    putGameFile("road.x", road.toXFile());
    D3DMESH& mesh = *gameNew<D3DMESH>();
    ASSERT_EQ(D3DXLoadMeshFromXA("road.x", 0, theDevice.get(), nullptr, nullptr, nullptr, &mesh.subsetCount,
                                 mesh.systemMesh),
              S_OK);
    mesh.subsets = gameNewArray<MeshSubset>(1);
    mesh.textures = gameNewArray<Ptr32<IDirect3DTexture9>>(1);
    mesh.drawOrder = gameNewArray<int32_t>(1);
    mesh.textures[0] = makeTexture(theDevice.get(), 1, {0xffff0000}).detach();
    ASSERT_EQ(cloneEffectMesh(mesh), S_OK);

    // The counts are read after Present, once the frame is complete.
    const auto sent = [&](Vec3 eye, Vec3 at) {
        beginFrame(eye, at);
        drawSubsets(mesh);
        theDevice->Present();
        return backendFrameCounts().vertices;
    };
    // A quad is sent as two triangles, 6 vertices, so one stretch is 768 and both are 1536. As
    // they share a subset, 768 shows that part of a subset can be left out.
    EXPECT_EQ(sent({0, 100, 0}, {0, 0, 400}), 128 * 6u);
    EXPECT_EQ(sent({0, 100, 0}, {0, 0, -20400}), 128 * 6u);
    EXPECT_EQ(sent({0, 60000, -9900}, {0, 0, -9800}), 256 * 6u) << "both, seen from high above";

    // A stretch that reaches into the view from outside it is sent, though the renderer leaves out those of
    // its triangles that lie outside the view.
    const uint32_t reaching = sent({0, 100, 0}, {400, 0, 400});
    EXPECT_GT(reaching, 0u);
    EXPECT_LE(reaching, 128 * 6u);
    // The count says only that vertices were sent; a red pixel shows that some of the road was
    // drawn.
    const DecodedImage frame = snapshot("road_chunks");
    EXPECT_TRUE(
        std::ranges::any_of(rgbaPixels(frame), [](Rgba pixel) { return pixel.r > 200 && pixel.g < 50; }));
}

TEST(Screenshots, TheFrameIsSavedInTheDocumentsFolder) {
    const TemporaryFolder documents;
    // Points the documents folder at a temporary one, and has to be set before the screenshot
    // looks for it.
    setenv("XDG_DOCUMENTS_DIR", documents.path().c_str(), 1);
    startScene();
    beginFrame({0, 0, -1}, {}, 0xff102030);
    screenshot(*theScreenshot, theDevice.get(), HWND::none);
    theDevice->Present();
    // A PNG file starts with a byte that is not text, hence the offset of 1.
    EXPECT_EQ(textOf(theScreenshot->path.c_str()).substr(1, 3), "PNG");
    EXPECT_EQ(os::listFolder(documents.path()).size(), 1u);
}

TEST(Screenshots, ABitmapIsWrittenWithItsHeadersOrSaysWhyNot) {
    const auto header = [](int32_t width, int32_t height, uint16_t bits, uint32_t size = 0) {
        return BITMAPINFOHEADER{
            .biSize = 40, .biWidth = width, .biHeight = height, .biBitCount = bits, .biSizeImage = size};
    };
    // Rows are padded to 4 bytes: 3 pixels of 24 bits take 9 bytes, stored as 12, and two rows
    // make 24. A negative height counts by its magnitude, and a size already given in the header,
    // such as 7, is returned unchanged.
    EXPECT_EQ(bitmapImageSize(header(640, 480, 24)), 921600u);
    EXPECT_EQ(bitmapImageSize(header(3, -2, 24)), 24u);
    EXPECT_EQ(bitmapImageSize(header(5, 1, 1)), 4u);
    EXPECT_EQ(bitmapImageSize(header(640, 480, 24, 7)), 7u);

    // The stand-in device context has no bitmaps, so the file holds the headers alone.
    const TemporaryFolder folder;
    const std::string path = folder.path() + "/shot.bmp";
    saveBitmap(path.c_str(), HGDIOBJ{1});
    const std::string file = textOf(path);
    ASSERT_EQ(file.size(), 54u);
    EXPECT_EQ(file.substr(0, 2), "BM");
    uint32_t fileSize = 0, offset = 0, infoSize = 0;
    // The 54 bytes are a 14-byte file header and a 40-byte info header. The file size stands at
    // offset 2, the start of the pixels at 10, and the info header opens with its own size at 14.
    std::memcpy(&fileSize, file.data() + 2, 4);
    std::memcpy(&offset, file.data() + 10, 4);
    std::memcpy(&infoSize, file.data() + 14, 4);
    EXPECT_EQ(std::tuple(fileSize, offset, infoSize), std::tuple(54u, 54u, 40u));

    testing::internal::CaptureStderr();
    // The folder "missing" does not exist, so the file cannot be created. The failure is reported
    // on stderr, and the first bitmap remains the only entry.
    saveBitmap((folder.path() + "/missing/shot.bmp").c_str(), HGDIOBJ{1});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Error] Unable to Create Bitmap File\n");
    EXPECT_EQ(os::listFolder(folder.path()).size(), 1u);
}

}  // namespace
}  // namespace vantorel
