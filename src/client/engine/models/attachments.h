#pragma once

// Where a model's bones are, for whatever hangs on them. An unknown bone answers the identity.

#include "client/engine/models/model.h"

namespace vantorel {

/// Indices into the table of attachment bone names.
enum Attachment : int32_t {
    centreExhaustAttachment,
    leftExhaustAttachment,
    rightExhaustAttachment,
    chassisAttachment = 5,
    attachmentCount,
};

const char* attachmentBoneName(Attachment attachment);

/// In model space.
Matrix boneMatrixByName(const Model& model, const char* name);
namespace client {
inline constexpr ClientFunction<0x5a4c10, decltype(boneMatrixByName)> boneMatrixByName;
}

/// In the world, moved to where the model's kart has that bone. Needs a kart.
Matrix boneMatrix(const Model& model, const char* name);
Matrix attachmentBoneMatrix(const Model& model, int32_t attachment);
namespace client {
inline constexpr ClientFunction<0x5a5100, decltype(attachmentBoneMatrix)> attachmentBoneMatrix;
}

Matrix boneWorldByName(const NpcModel& model, const char* name);

/// The kart's bounds and its frame; without a kart nothing is written.
void weaponFrame(const Model& model, BoxBounds& bounds, Matrix& frame);

/// Puts a mesh into the body. Without one, the model's own part of that index goes back in.
void attachPart(Model& model, int32_t index, CMesh* part);

void addAttachmentRows(Rows& rows);
void describeAttachments(ImageBuilder& image);

}  // namespace vantorel
