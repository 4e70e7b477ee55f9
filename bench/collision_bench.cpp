// A full-sized track ("ours") against one a tenth its size ("baseline"), both of the same density.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "client/engine/collision/collision.h"
#include "support/client.h"
#include "support/terrain.h"

namespace vantorel {
namespace {

void measure(benchmark::State& state, int32_t faces, void (*query)(const World&, Vec3)) {
    test::prepareClientOnce();
    const auto mesh = std::make_unique<CollisionMesh>();
    std::uniform_real_distribution across(0.0f, test::fillWithTerrain(*mesh, faces));
    World world{};
    initWorld(world, *mesh);

    std::minstd_rand random;
    std::vector<Vec3> points(4096);
    for (Vec3& point : points)
        point = {across(random), 200, across(random)};
    size_t next = 0;
    for (auto _ : state)
        query(world, points[next++ % points.size()]);
}

void ground(const World& world, Vec3 point) {
    benchmark::DoNotOptimize(groundBelow(world, point));
}

void nearby(const World& world, Vec3 point) {
    FaceList list;
    facesNear(point, 400, list, world.matrix, *world.mesh);
    benchmark::DoNotOptimize(list);
}

BENCHMARK_CAPTURE(measure, , CollisionMesh::maxFaces, ground)->Name("ground_query/ours");
BENCHMARK_CAPTURE(measure, , 2000, ground)->Name("ground_query/baseline");
BENCHMARK_CAPTURE(measure, , CollisionMesh::maxFaces, nearby)->Name("nearby_faces/ours");
BENCHMARK_CAPTURE(measure, , 2000, nearby)->Name("nearby_faces/baseline");

}  // namespace
}  // namespace vantorel
