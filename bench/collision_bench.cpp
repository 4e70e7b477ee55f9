// A full-sized track ("ours") against one a tenth its size ("baseline"), both of the same density.
// "unlike_a_scan" counts the query points whose answer differs from that of the same mesh unindexed.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <ranges>

#include "client/engine/collision/collision.h"
#include "support/client.h"
#include "support/terrain.h"

namespace vantorel {
namespace {

// Pairs the timed call with the check of its answers. Both members are plain function pointers, so
// the lambdas that fill them must not capture anything.
struct Query {
    bool (*sameAnswers)(const World& indexed, const World& scanned, Vec3 point);
    void (*run)(const World& world, Vec3 point);
};

// Gathers the faces within the same distance, 400, for the timed run and for the check, so that
// both ask the same question.
FaceList nearFaces(const World& world, Vec3 point) {
    FaceList list{};
    facesNear(point, 400, list, world.matrix, *world.mesh);
    return list;
}

constexpr Query ground{
    [](const World& indexed, const World& scanned, Vec3 point) {
        return groundBelow(indexed, point) == groundBelow(scanned, point);
    },
    [](const World& world, Vec3 point) { benchmark::DoNotOptimize(groundBelow(world, point)); }};

constexpr Query nearby{
    [](const World& indexed, const World& scanned, Vec3 point) {
        const FaceList a = nearFaces(indexed, point), b = nearFaces(scanned, point);
        return std::ranges::equal(a.listed(), b.listed());
    },
    [](const World& world, Vec3 point) { benchmark::DoNotOptimize(nearFaces(world, point)); }};

void measure(benchmark::State& state, int32_t faces, const Query& query) {
    test::prepareClientOnce();
    const auto mesh = std::make_unique<CollisionMesh>();
    // The call fills the mesh and also returns the upper bound for x and z of the query points, so
    // it must run before any point is drawn.
    std::uniform_real_distribution across(0.0f, test::fillWithTerrain(*mesh, faces));
    // The copy has to be taken before initWorld receives the original, or the scanned world would
    // no longer stand for a mesh without an index.
    const auto unindexed = std::make_unique<CollisionMesh>(*mesh);
    World world{};
    initWorld(world, *mesh);
    // Built member by member instead of through initWorld, which keeps this mesh unindexed.
    const World scanned{unindexed.get(), Matrix::identity()};

    // The default seed gives every run the same sequence of points.
    std::minstd_rand random;
    std::vector<Vec3> points(4096);
    for (Vec3& point : points)
        point = {across(random), 200, across(random)};
    // Wraps round after 4096 queries, so any number of iterations is served.
    size_t next = 0;
    for (auto _ : state)
        query.run(world, points[next++ % points.size()]);

    // Runs after the timed loop and tries only the first 512 points, because the scans would be
    // slow on a full-sized mesh. The expected count is 0.
    state.counters["unlike_a_scan"] =
        static_cast<double>(std::ranges::count_if(points | std::views::take(512), [&](Vec3 point) {
            return !query.sameAnswers(world, scanned, point);
        }));
}

BENCHMARK_CAPTURE(measure, , CollisionMesh::maxFaces, ground)->Name("ground_query/ours");
BENCHMARK_CAPTURE(measure, , 2000, ground)->Name("ground_query/baseline");
BENCHMARK_CAPTURE(measure, , CollisionMesh::maxFaces, nearby)->Name("nearby_faces/ours");
BENCHMARK_CAPTURE(measure, , 2000, nearby)->Name("nearby_faces/baseline");

}  // namespace
}  // namespace vantorel
