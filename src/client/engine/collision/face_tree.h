#pragma once

#include <vector>

#include "client/engine/collision/picking.h"

namespace vantorel {

/// Nested boxes around the faces of a collision mesh. A search names, in no order, every face that
/// could pass the exact test, and a few that will not.
class FaceTree {
public:
    FaceTree() = default;
    explicit FaceTree(const CollisionMesh& mesh);

    void findAlong(const Ray& ray, std::vector<int32_t>& found) const;
    /// The faces whose sphere may come within `margin` of the point.
    void findNear(Vec3 point, float margin, std::vector<int32_t>& found) const;

private:
    struct Box {
        Vec3 low;
        Vec3 high;
    };

    /// Nodes lie in depth-first order, so a node's first child follows it.
    struct Node {
        Box box;
        uint32_t skipTo;  ///< The node after all those below this one.
        uint32_t first;   ///< A leaf's share of `numbers_`.
        uint32_t count;
    };

    void build(const CollisionMesh& mesh, uint32_t first, uint32_t count);
    void find(auto touches, std::vector<int32_t>& found) const;

    std::vector<Node> nodes_;
    std::vector<int32_t> numbers_;
};

}  // namespace vantorel
