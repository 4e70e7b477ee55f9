/*
 * Checks ground, ray, nearby-face and picking queries against results worked out by hand, and
 * against a second mesh that holds the same faces. In the collision tests the fixture's mesh gets
 * its faces first and then goes to initWorld; after that the queries read the mesh and its matrix
 * through World. The picking tests build their own subsets or a real Direct3D mesh, and the last
 * test drives the region flag through the shared application state. Faces are numbered from 1,
 * mesh subsets from 0.
 */
#include "client/engine/collision/collision.h"

#include <gmock/gmock.h>

#include <array>
#include <memory>
#include <random>

#include "client/engine/collision/picking.h"
#include "client/engine/collision/regions.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/mesh/d3dx_mesh.h"
#include "client/platform/window/mouse.h"
#include "client/state/app.h"
#include "client/state/d3d_mesh.h"
#include "client/state/player_car.h"
#include "support/client.h"
#include "support/graphics.h"
#include "support/terrain.h"

namespace vantorel {
namespace {

using testing::ElementsAre;

constexpr Vec3 down{0, -1, 0};

// The defaults are marks that no query here is expected to produce. A query that writes the height
// alone leaves 2 and {3, 3, 3} behind, so comparing with Ground{.height = noGround} also proves
// that distance and normal were not touched.
struct Ground {
    float height = 1;
    float distance = 2;
    Vec3 normal{3, 3, 3};

    bool operator==(const Ground&) const = default;
};

class Collision : public testing::Test {
protected:
    // Covers x and z from 0 up to x + z = 100, so (25, 25) lies over it and (90, 90) does not. The
    // corner order gives a normal that points up: (0, 0, 100) x (100, 0, 0) = (0, 10000, 0).
    void addFloor(float y) { mesh->addFace({0, y, 0}, {0, y, 100}, {100, y, 0}); }

    static Ground ground(const World& in, Vec3 origin, Vec3 direction = down) {
        Ground result;
        groundWorld(in, result.height, result.distance, result.normal, origin, direction);
        return result;
    }

    // Copies the listed numbers into a vector, because the FaceList is local and its view would
    // dangle after the return.
    static std::vector<int32_t> near(const CollisionMesh& in, Vec3 point, float margin,
                                     const Matrix& matrix = Matrix::identity()) {
        FaceList list{};
        facesNear(point, margin, list, matrix, in);
        return {list.listed().begin(), list.listed().end()};
    }

    // World refers to the mesh by pointer, so the mesh must outlive it; declared first, it is
    // destroyed last.
    std::unique_ptr<CollisionMesh> mesh = std::make_unique<CollisionMesh>();
    World world{};
};

TEST_F(Collision, GroundIsTheNearestFaceAndAMissTouchesOnlyTheHeight) {
    EXPECT_EQ(groundBelow(world, {}), noGround) << "before any track";
    addFloor(-50);
    // The same sloping triangle, y = 0.75x, is added with both windings, so two faces tie wherever
    // the ray meets it. The expected normal is that of the first winding.
    mesh->addFace({0, 0, 0}, {0, 0, 100}, {100, 75, 0});
    mesh->addFace({0, 0, 0}, {100, 75, 0}, {0, 0, 100});
    initWorld(world, *mesh);
    // At x = 25 the slope is 18.75 high, so the distance from 100 is 81.25. The direction is seven
    // units long and must not scale that distance.
    EXPECT_EQ(ground(world, {25, 100, 25}, down * 7), (Ground{18.75f, 81.25f, {-0.6f, 0.8f, 0}}));
    // Starting at -10 puts the slope above the ray, which leaves the floor at -50, 40 below.
    EXPECT_EQ(ground(world, {25, -10, 25}), (Ground{-50, 40, {0, 1, 0}}));
    EXPECT_EQ(ground(world, {90, 100, 90}), Ground{.height = noGround});
    // The point is over the slope, but the face is 9081.25 away and counts as a miss.
    EXPECT_EQ(ground(world, {25, 9100, 25}), Ground{.height = noGround});

    // Moving the world up by 5 turns the floor's -50 into -45. The query point moves by 1000 in x
    // as well, so it meets the same part of the mesh as before.
    world.matrix = translationMatrix(1000, 5, 0);
    EXPECT_EQ(groundBelow(world, {1025, -10, 25}), -45);
    EXPECT_THAT(near(*mesh, {1030, -100, 30}, 0, world.matrix), ElementsAre(1));
}

TEST_F(Collision, ListedQueriesSkipNumbersThatNameNoFaceAndTellTheHook) {
    addFloor(0);
    addFloor(30);
    initWorld(world, *mesh);
    // Of the four numbers, 1 alone leads to a hit. That is the floor at 0, so the distance is 50;
    // the floor at 30 is nearer but is not in the list.
    const FaceList list{4, {-7, 0, 1, 5000000}};
    EXPECT_EQ(rayHitFaces(world, {10, 50, 10}, down, list), 50);
    // A negative count must read as an empty list, even though a valid number is stored in it.
    EXPECT_EQ(rayHitFaces(world, {10, 50, 10}, down, {-5, {1}}), rayReach);

    // Static, so that the lambda can write to it without a capture.
    static float noted;
    groundHook = [](Vec3 origin, Vec3, float height, Vec3, uint32_t faces) {
        noted = origin.y + height + static_cast<float>(faces);
    };
    Ground result;
    groundListed(world, result.height, result.distance, result.normal, {10, 50, 10}, down, list);
    // The hook is global and has to be cleared, or later ground queries would go on calling it.
    groundHook = nullptr;
    EXPECT_EQ(result, (Ground{0, 50, {0, 1, 0}}));
    // 50 for the start height, 0 for the ground and 4 for the faces. The hook gets the length of
    // the list, not the number of faces that exist.
    EXPECT_EQ(noted, 54);
}

TEST_F(Collision, RayGroundReportsAHitBeyondItsReachWithoutANormal) {
    addFloor(0);
    initWorld(world, *mesh);
    bool hit = false;
    Vec3 point{}, normal{};
    rayGround(world, hit, point, normal, {10, 50, 10}, down * 3);
    EXPECT_EQ(std::tuple(hit, point, normal), std::tuple(true, Vec3{10, 0, 10}, Vec3{0, 1, 0}));
    // The floor is 9500 away. The ray stops after 9000, at y = 500, and is still reported as a
    // hit; the normal left by the call before must be replaced with zeros.
    rayGround(world, hit, point, normal, {10, 9500, 10}, down);
    EXPECT_EQ(std::tuple(hit, point, normal), std::tuple(true, Vec3{10, 500, 10}, Vec3{}));
}

// All 1200 floors are near the point, but the list ends at 999 entries. The marker in
// collisionMatrix must come through the call unchanged, which would reveal a write that ran on
// past the list.
TEST_F(Collision, FacesNearStopsAtTheEndOfItsList) {
    for (int i = 0; i < 1200; ++i)
        addFloor(0);
    initWorld(world, *mesh);
    thePlayerCar->collisionMatrix = Ptr32<const Matrix>::fromValue(0x123456);
    facesNear({}, 400, thePlayerCar->nearFaces, Matrix::identity(), *mesh);
    EXPECT_EQ(thePlayerCar->nearFaces.count, 999);
    EXPECT_EQ(thePlayerCar->nearFaces.numbers[998], 999);
    EXPECT_EQ(thePlayerCar->collisionMatrix.value(), 0x123456u);
}

TEST_F(Collision, TheIndexAnswersExactlyLikeAPlainScan) {
    // Default seeded, so a failing index i can be met again on the next run.
    std::minstd_rand random;
    const float width = test::fillWithTerrain(*mesh, 3000);
    const auto between = [&](float low, float high) {
        return std::uniform_real_distribution(low, high)(random);
    };
    const auto anywhere = [&] {
        return Vec3{between(-300, width + 300), between(-200, 600), between(-300, width + 300)};
    };
    for (int i = 0; i < 20; ++i)
        mesh->addFace(anywhere(), anywhere(), anywhere());
    // A corner that is not a number must not upset either path. If it reached a result the
    // comparison would fail, since NaN is not equal to itself.
    mesh->addFace({NAN, 0, 0}, {}, {1, 1, 1});
    initWorld(world, *mesh);
    // Copied once all faces are in, so both meshes answer for the same geometry. The World below
    // is put together by hand and does not go through initWorld.
    const auto unindexed = std::make_unique<CollisionMesh>(*mesh);
    const World plain{unindexed.get(), Matrix::identity()};

    int hits = 0;
    for (int i = 0; i < 1500; ++i) {
        // Every third point lies over a corner, where several faces tie.
        const Vec3 point = i % 3 ? anywhere() : mesh->faces[i + 1].v1 + Vec3{0, 100, 0};
        // A third of the rays run in random, mostly sideways directions; the rest go straight
        // down. The margin below may be negative too.
        const Vec3 direction = i % 3 == 1 ? Vec3{between(-1, 1), between(-0.3f, 0.1f), between(-1, 1)} : down;
        const float margin = between(-50, 500);
        ASSERT_EQ(ground(world, point, direction), ground(plain, point, direction)) << i;
        ASSERT_EQ(near(*mesh, point, margin), near(*unindexed, point, margin)) << i;
        hits += ground(world, point, direction).height != noGround;
    }
    // Without this the comparison could pass on misses alone.
    EXPECT_GT(hits, 900);
}

TEST(Picking, SpheresTrianglesAndPlanes) {
    EXPECT_TRUE(raySphere({}, {0, 0, 1}, {0, 1, 10}, 2));
    // The start lies inside the sphere, which counts as a hit although the centre is behind the
    // ray. In the next case the whole sphere is behind.
    EXPECT_TRUE(raySphere({}, {0, 0, 1}, {0, 0, -1}, 2));
    EXPECT_FALSE(raySphere({}, {0, 0, 1}, {0, 0, -10}, 2));
    EXPECT_FALSE(raySphere({}, {0, 0, 1}, {0, 3, 10}, 2));

    Vec3 tuv{};
    EXPECT_TRUE(rayTriangle({1, 2, -3}, {0, 0, 1}, {}, {0, 4, 0}, {4, 0, 0}, tuv.x, tuv.y, tuv.z));
    // The distance is 3, then come the shares along the two edges: 2 of 4 is 0.5 and 1 of 4 is
    // 0.25. The ray below comes from the other side and finds nothing, so the test is one-sided.
    EXPECT_EQ(tuv, (Vec3{3, 0.5f, 0.25f}));
    EXPECT_FALSE(rayTriangle({1, 2, 3}, {0, 0, -1}, {}, {0, 4, 0}, {4, 0, 0}, tuv.x, tuv.y, tuv.z));

    Plane plane{};
    planeFromPoints(plane, {0, 5, 0}, {0, 5, 2}, {3, 5, 0});
    EXPECT_THAT(plane, testing::FieldsAre(0, 1, 0, -5));
}

TEST(Picking, HitSubsetsStopsAtTheEndOfItsList) {
    std::vector<MeshSubset> subsets(150, {.centre = {0, 0, 10}, .radius = 1});
    subsets[0].centre.x = 5;
    const D3DMESH mesh{.subsetCount = 150, .subsets = subsets.data()};
    SubsetList list{};
    // The matrix takes the ray's start back to the mesh's origin. Subset 0 was moved 5 aside with
    // radius 1 and is missed, so the list begins with 1; 149 subsets are hit, but it holds 99.
    hitSubsets({100, 0, 0}, {0, 0, 1}, list, translationMatrix(100, 0, 0), mesh);
    EXPECT_EQ(list.count, 99);
    EXPECT_EQ(list.numbers[0], 1);
}

TEST(Picking, RaysAndTheCursorFindADrawnMesh) {
    const ComPtr<IDirect3DDevice9> device = test::makeTestDevice();
    test::putGameFile("walls.x", "xof 0303txt 0032 Mesh { 3 0 0 9, 0 4 9, 4 0 9; 1 3 0 1 2 } Mesh { 3 0 0 2, "
                                 "0 4 2, 4 0 2; 1 3 0 1 2 }");
    ComPtr<ID3DXMesh> walls;
    ASSERT_EQ(D3DXLoadMeshFromXA("walls.x", 0, device, nullptr, nullptr, nullptr, nullptr, walls), S_OK);
    ComPtr<ID3DXMesh> drawn;
    ASSERT_EQ(walls->CloneMeshFVF(0, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, device, drawn), S_OK);
    std::array<D3DXATTRIBUTERANGE, 2> ranges{};
    uint32_t rangeCount = 2;
    ASSERT_EQ(drawn->GetAttributeTable(ranges.data(), &rangeCount), S_OK);
    D3DMESH mesh{.deviceMesh = drawn.get(), .subsetCount = 2, .attributes = ranges.data()};
    drawn->GetVertexBuffer(mesh.vertexBuffer);
    drawn->GetIndexBuffer(mesh.indexBuffer);
    const Matrix placed = translationMatrix(0, 0, 10);
    // Placed 10 further along z, the walls stand at 19 and 12. The second list names both, so the
    // nearer wins and 77, which names no subset, is skipped; the empty list gives the full reach.
    const std::pair<SubsetList, float> cases[] = {{{1, {0}}, 19}, {{3, {0, 77, 1}}, 12}, {{}, rayReach}};
    for (const auto& [list, expected] : cases) {
        EXPECT_EQ(rayHitDistance({1, 1, 0}, {0, 0, 5}, list, placed, mesh), expected);
        EXPECT_EQ(rayDistance({&mesh, placed}, {1, 1, 0}, {0, 0, 5}, list),
                  std::min(expected, subsetRayReach));
    }
    // The faces are read from the record's own buffers, which stay unlocked.
    void* vertices = nullptr;
    EXPECT_EQ(mesh.vertexBuffer->Lock(0, 0, vertices), S_OK);
    mesh.vertexBuffer->Unlock();
    // Has neither an attribute table nor buffers of its own, and must give the reach instead of a
    // hit.
    const D3DMESH unprepared{.deviceMesh = drawn.get(), .subsetCount = 2};
    EXPECT_EQ(rayDistance({&unprepared, placed}, {1, 1, 0}, {0, 0, 5}, {1, {0}}), subsetRayReach);
    // Getting the buffers added a reference to each, and the record does not give them back by
    // itself.
    safeRelease(mesh.vertexBuffer);
    safeRelease(mesh.indexBuffer);

    device->SetTransform(D3DTS_VIEW, lookAtLH({0, 0, -10}, {}, {0, 1, 0}));
    device->SetTransform(D3DTS_PROJECTION, perspectiveFovLH(1, 4.0f / 3, 1, 100));
    // Both walls cover positive x and y alone. Moving the cursor left, or down in window
    // coordinates, takes it past their edges.
    for (const auto& [cursor, over] :
         {std::pair{POINT{530, 370}, true}, {{490, 370}, false}, {{530, 400}, false}}) {
        window::cursorOverride = cursor;
        EXPECT_EQ(mouseOnModel(*device, placed, HWND::none, 12, walls), over);
    }
}

TEST(TrackRegions, ClearTheFlagStrictlyBetweenTheirEnds) {
    // The first region spans all three checkpoints, but its leading false keeps it from counting.
    // The second clears the flag at 4 and not at its ends 3 and 6, and leaving it sets the flag to
    // 1 again.
    const Regions regions{{{false, 0, 99}, {true, 3, 6}}};
    for (const auto& [checkpoint, flag] : {std::pair{3, 1}, {4, 0}, {6, 1}}) {
        localRacer().checkpoint = checkpoint;
        checkRegions(regions);
        EXPECT_EQ(app().regionFlag, flag);
    }
}

}  // namespace
}  // namespace vantorel
