#pragma once

#include <vector>

#include "sample_game/tracks/course.h"
#include "sample_game/tracks/paint.h"

namespace vantorel::sample {

/// The square on the ground that holds a course.
struct Footprint {
    Vec3 centre;
    float side;
};

Footprint footprintOf(const Course& course);

/// The land and water around a course: a grid of heights that makes room for the road.
class Landscape {
public:
    Landscape(const Course& course, const Theme& theme, uint32_t seed);

    /// The height of the drawn ground under a point.
    float heightAt(const Vec3& point) const;
    /// The level distance from a point to the road's centre line.
    float roadDistance(const Vec3& point) const;

    void build(TrackMeshes& meshes) const;

private:
    float shapeGround(const Vec3& point) const;
    Vec3 node(int column, int row) const;
    MeshVertex groundVertex(int column, int row) const;
    void buildWater(MeshBuilder& mesh) const;

    const Course& course_;
    const Theme& theme_;
    uint32_t seed_;
    Vec3 origin_;
    int cells_;
    std::vector<float> heights_;
};

}  // namespace vantorel::sample
