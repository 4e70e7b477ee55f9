/*
 * Works out where things hang on a model: it looks a bone up by name and combines its matrix with
 * the worn kart's additive matrix and the world transform, as each function needs. A missing bone
 * or missing bone matrices give the identity, which a caller cannot tell from a real result. The
 * attachment names come from a table that describeAttachments writes, in the order of the
 * attachment numbers.
 */
#include "client/engine/models/attachments.h"

#include "client/engine/animation/member_rows.h"
#include "client/engine/models/matrix_sum.h"
#include "client/platform/d3d/d3dx_math.h"

#include <array>

namespace vantorel {
namespace {

constexpr ImageText boneNames[attachmentCount] = {
    {0x6c5600, "Bone02"}, {0x6c5608, "Bone06"}, {0x6c5610, "Bone04"},
    {0x6c5618, "Bone12"}, {0x6c5620, "Bone09"}, {0x6c5628, "Bone01"},
};

using BoneNameTable = std::array<Ptr32<const char>, attachmentCount>;
constexpr Global<BoneNameTable> attachmentBoneNames{0x9e5de4};

/// Zero for a bone of which the item knows nothing: its array holds the bones of its own first part, and
/// a bone past them would be read from beyond it.
Matrix additiveMatrix(const NpcModel& item, int32_t bone) {
    const auto parts = item.shape.parts();
    return item.additiveMatrices && !parts.empty() && bone < parts.front()->boneCount
               ? item.additiveMatrices[bone]
               : Matrix{};
}

constexpr ClientFunction<0x5b61d0, void(const NpcModel&, Vec3& min, Vec3& max)> npcCorners;
constexpr ClientFunction<0x5b6240, void(const NpcModel&, Vec3& centre)> npcCentre;

// The bounds keep their old values when no kart is worn.
void passTo1d4(const Model& model, BoxBounds& kartBounds) {
    if (const NpcModel* kart = model.worn[wornKart]) {
        npcCorners(*kart, kartBounds.min, kartBounds.max);
        npcCentre(*kart, kartBounds.centre);
    }
}

}  // namespace

const char* attachmentBoneName(Attachment attachment) {
    return (*attachmentBoneNames)[attachment];
}

// Leaves out the world transform, which boneMatrix and boneWorldByName apply.
Matrix boneMatrixByName(const Model& model, const char* name) {
    const int32_t bone = findBone(model.shape.bones(), name);
    return bone != noBone && model.boneMatrices ? model.boneMatrices[bone] : Matrix::identity();
}

Matrix boneMatrix(const Model& model, const char* name) {
    const int32_t bone = findBone(model.shape.bones(), name);
    const NpcModel* kart = model.worn[wornKart];
    if (bone == noBone || !kart || !model.boneMatrices)
        return Matrix::identity();
    // The bone number comes from the model's skeleton but also indexes the kart's array. Where the
    // kart has no such bone, the sum is the model's matrix alone. The world transform comes last,
    // so it applies to both parts.
    return (additiveMatrix(*kart, bone) + model.boneMatrices[bone]) * model.transform.world;
}

Matrix attachmentBoneMatrix(const Model& model, int32_t attachment) {
    // The check must come before the lookup, as the number indexes a table of attachmentCount
    // names.
    if (attachment < 0 || attachment >= attachmentCount)
        return Matrix::identity();
    return boneMatrix(model, attachmentBoneName(Attachment{attachment}));
}

/// The identity also for a model that has no bone matrices yet, whose null array would end the game.
Matrix boneWorldByName(const NpcModel& model, const char* name) {
    const int32_t bone = findBone(model.shape.bones(), name);
    return bone != noBone && model.boneMatrices ? model.boneMatrices[bone] * model.transform.world
                                                : Matrix::identity();
}

void weaponFrame(const Model& model, BoxBounds& bounds, Matrix& frame) {
    const NpcModel* kart = model.worn[wornKart];
    if (!kart)
        return;
    const Matrix hand = boneWorldByName(*kart, "Character01");
    npcCorners(*kart, bounds.min, bounds.max);
    npcCentre(*kart, bounds.centre);
    // hand already holds the kart's world transform, so here the additive matrix is added after
    // it, unlike in boneMatrix. The kart must have at least one offset matrix.
    frame = *kart->offsetMatrices * (additiveMatrix(*kart, 0) + hand);
}

void attachPart(Model& model, int32_t index, CMesh* part) {
    if (!model.ready || index < 0 || index >= bodyPartCount)
        return;
    // A null part asks for the model's own. The first one with this index is taken, since part is
    // then no longer null; with no match the slot becomes null.
    for (CMesh* own : model.shape.parts())
        if (!part && own->partIndex == index)
            part = own;
    model.body[index] = part;
}

void addAttachmentRows(Rows& rows) {
    addRows(rows,
            {
                row(0x5a42d0, memberPrologue, passTo1d4, "pass_to_1d4"),
                row(0x5a4320, "55 8b ec 81 ec 0c 02 00 00", weaponFrame, "weapon_frame_5a4320"),
                row(client::boneMatrixByName, "55 8b ec 83 ec 48", boneMatrixByName, "bone_matrix_by_name"),
                row(0x5a4d30, "55 8b ec 81 ec 14 02 00 00", boneMatrix, "bone_matrix_5a4d30"),
                row(client::attachmentBoneMatrix, "55 8b ec 81 ec 14 02 00 00", attachmentBoneMatrix,
                    "bone_matrix_5a5100"),
                row(0x5a54f0, "55 8b ec 83 ec 10", attachPart, "attach_part"),
                row(0x5b68f0, "55 8b ec 81 ec cc 00 00 00", boneWorldByName, "bone_world_by_name"),
            });
}

void describeAttachments(ImageBuilder& image) {
    BoneNameTable table;
    // Text and pointer are handled together, so each table entry points to the name of the same
    // index.
    for (size_t i = 0; i < table.size(); ++i) {
        image.text(boneNames[i]);
        table[i] = boneNames[i].pointer();
    }
    image.set(attachmentBoneNames, table);
}

}  // namespace vantorel
