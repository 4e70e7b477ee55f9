/*
 * Keeps the position, angles, direction and world matrix of models and items, and works out the
 * box around their parts. The setters change only the stored values, and the world matrix follows
 * when updateBoneMatrix is called. Turning towards a target works the other way round, deriving
 * the angles from a direction. One template holds the members for both kinds of model, and the
 * rows at the end list them under each kind's own client addresses.
 */
#include "client/engine/models/model_transform.h"

#include "client/engine/animation/member_rows.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/runtime/c_runtime.h"

#include <algorithm>
#include <cmath>

namespace vantorel {
namespace {

// The length has no effect on the direction, since lookAt normalises the way to its target.
constexpr float lookAlongDistance = 500;
constexpr float degreesPerRadian = 57.2957763671875f;
constexpr float radiansPerDegree = 0.0174532924f;

/// A normalised vector's parts may stray past 1 by a rounding step; that is no reason for NaN angles.
double safeAcos(double cosine) {
    return crt::acos(std::clamp(cosine, -1.0, 1.0));
}

/// The members that `Model` and `NpcModel` both have, each at an address of its own.
template <class AnyModel>
struct Members {
    static Matrix& worldMatrix(AnyModel& model) { return updateBoneMatrix(model.transform); }
    static Vec3& position(const AnyModel& model, Vec3& out) { return out = model.transform.position; }
    static Vec3& angles(const AnyModel& model, Vec3& out) { return out = model.transform.angles; }
    // Not a plain getter: it works the direction out from the current angles and stores it in the
    // model as well.
    static Vec3& direction(AnyModel& model, Vec3& out) { return out = lookDirection(model.transform); }
    // The world matrix keeps the old position until the next update, and the draws read that
    // matrix.
    static void setPosition(AnyModel& model, const Vec3& value) { model.transform.position = value; }
    static void setAngles(AnyModel& model, const Vec3& value) { model.transform.angles = value; }
    static void setEachAngle(AnyModel& model, float pitch, float yaw, float roll) {
        setAngles(model, {pitch, yaw, roll});
    }
    static void face(AnyModel& model, const Vec3& target) { lookAt(model.transform, target); }
    // Turns a direction into a target point for lookAt. From (10, 0, 10) along (0, 0, -1) the
    // target is (10, 0, -490), and the way need not have length 1.
    static void lookAlong(AnyModel& model, const Vec3& way) {
        face(model, model.transform.position + way * lookAlongDistance);
    }
    static void centre(const AnyModel& model, Vec3& out) { out = model.bounds.centre; }
    static void corners(const AnyModel& model, Vec3& min, Vec3& max) {
        min = model.bounds.min, max = model.bounds.max;
    }
    // The centre is taken over as given and not worked out again from the corners.
    static void setBounds(AnyModel& model, const BoxBounds& value) { model.bounds = value; }

    // Filled by position in addModelTransformRows. The fields share one type, so two addresses in
    // the wrong order would still compile.
    struct Addresses {
        Address callThenMember, position, angles, direction, setPosition, setAngles, setEachAngle, lookAt,
            lookAlong, centre, corners, setBounds;
    };

    /// The world matrix's update, by its client address.
    template <Address UpdateAt>
    static constexpr ClientFunction<UpdateAt, Matrix&(AnyModel&)> update{};

    // Reaches the update through its client address and not by calling worldMatrix directly.
    template <Address UpdateAt>
    static Matrix& callThenMember(AnyModel& model) {
        return update<UpdateAt>(model);
    }

    template <Address UpdateAt>
    static void add(Rows& rows, const Addresses& at) {
        addRows(rows,
                {
                    row(at.callThenMember, memberPrologue, callThenMember<UpdateAt>, "call_then_member"),
                    row(update<UpdateAt>, "55 8b ec 83 ec 44", worldMatrix, "update_bone_matrix"),
                    row(at.position, memberPrologue, position, "get_vec3"),
                    row(at.angles, "55 8b ec 83 ec 10", angles, "get_vector_ret"),
                    row(at.direction, "53 8b dc 51 83 e4 f0", direction, "look_direction"),
                    row(at.setPosition, memberPrologue, setPosition, "set_vector"),
                    row(at.setAngles, memberPrologue, setAngles, "set_vector"),
                    row(at.setEachAngle, memberPrologue, setEachAngle, "set_xyz"),
                    row(at.lookAt, "55 8b ec 83 ec 40", face, "look_at"),
                    row(at.lookAlong, "55 8b ec 83 ec 5c", lookAlong, "look_along"),
                    row(at.centre, memberPrologue, centre, "get_vector"),
                    row(at.corners, memberPrologue, corners, "get_two_vectors"),
                    row(at.setBounds, memberPrologue, setBounds, "set_frame"),
                });
    }
};

}  // namespace

Matrix& updateBoneMatrix(ModelTransform& transform) {
    const auto [pitch, yaw, roll] = transform.angles;
    // The angles are stored as pitch, yaw, roll, but the rotation takes yaw first. Scaling follows
    // the rotation, so it stretches along the world's axes: after a yaw of a quarter turn, an x
    // scale of 2 lengthens what was the model's z axis.
    transform.world = rotationYawPitchRoll(yaw, pitch, roll) * scalingMatrix(transform.scale);
    transform.direction = transformNormal(transform.direction, transform.world);
    // Written after the scaling, so the position is not scaled: a model of scale 2 at x = 5 stays
    // at 5.
    transform.world.setPosition(transform.position);
    return transform.world;
}

Vec3 lookDirection(ModelTransform& transform) {
    // Roll is left out because a turn about the z axis does not change (0, 0, -1), the way a model
    // faces when its angles are zero.
    const Matrix turn = rotationX(transform.angles.x) * rotationY(transform.angles.y);
    return transform.direction = normalized(transformCoord({0, 0, -1}, turn));
}

void lookAt(ModelTransform& transform, const Vec3& target) {
    const Vec3 way = normalized(target - transform.position);
    // The length of the way's horizontal part, from 0 for straight up or down to 1 for level.
    const double level = crt::sqrt(double(way.x) * way.x + double(way.z) * way.z);
    const double pitch = safeAcos(level) * degreesPerRadian;
    // Straight up or down there is no heading, and the division would be by zero, so the yaw is
    // taken as 0.
    const double yaw = level != 0 ? safeAcos(way.z / level) * degreesPerRadian : 0;
    transform.angles.x = static_cast<float>(way.y > 0 ? -pitch : pitch) * radiansPerDegree;
    // The arc cosine gives only 0 to 180 degrees, so the sign of x picks the side. The half turn
    // is added because an unturned model faces negative z. A target along positive x gives 90 +
    // 180 = 270 degrees, about 4.71 radians.
    transform.angles.y = static_cast<float>((way.x < 0 ? -yaw : yaw) + 180.0) * radiansPerDegree;
    transform.direction = way;
}

BoxBounds boundsOfParts(std::span<const Ptr32<CMesh>> parts) {
    if (parts.empty())
        return {};
    // Starting from a zero box would pull the origin in: parts spanning 2 to 3 and 4 to 6 on x
    // must give 2 to 6, not 0 to 6. The entries are read unchecked, so none may be null.
    BoxBounds box = parts.front()->bounds;
    for (const CMesh* part : parts)
        for (float Vec3::*axis : {&Vec3::x, &Vec3::y, &Vec3::z}) {
            box.min.*axis = std::min(box.min.*axis, part->bounds.min.*axis);
            box.max.*axis = std::max(box.max.*axis, part->bounds.max.*axis);
        }
    // The middle of the joined box, 4 in that example, and not an average of the parts' centres.
    box.centre = mix(box.min, box.max, 0.5f);
    return box;
}

void addModelTransformRows(Rows& rows) {
    Members<Model>::add<0x5a4b20>(rows, {0x5a4010, 0x5a4030, 0x5a4170, 0x5a4060, 0x5a4620, 0x5a49d0, 0x5a4a00,
                                         0x5a4810, 0x5a4650, 0x5a4290, 0x5a4220, 0x5a4a90});
    Members<NpcModel>::add<0x5b67d0>(rows, {0x5b5fc0, 0x5b5fe0, 0x5b6120, 0x5b6010, 0x5b62d0, 0x5b6680,
                                            0x5b66b0, 0x5b64c0, 0x5b6300, 0x5b6240, 0x5b61d0, 0x5b6740});
    addRows(rows, {
                      row(0x5a7900, "55 8b ec 81 ec 8c 00 00 00", partBounds<Model>, "part_bounds"),
                      row(0x5b6e70, "55 8b ec 83 ec 74", partBounds<NpcModel>, "part_bounds"),
                  });
}

}  // namespace vantorel
