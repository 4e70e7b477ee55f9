/*
 * Draws a character together with what it wears, and single items, either posed by animated bones
 * or at rest. Both character draws share one routine, which takes a set of function pointers for
 * the points where they differ. It sets the device's world transform, animates the bones if the
 * style asks for it, draws the uncovered body parts and then places and draws the worn items slot
 * by slot. That order matters, because items which do not move by themselves take over the
 * wearer's world matrix and, in the posed draw, its fresh bone matrices.
 */
#include "client/engine/models/model_drawing.h"

#include "client/engine/models/attachments.h"
#include "client/platform/d3d/d3dx_math.h"

#include <algorithm>
#include <optional>

namespace vantorel {
namespace {

// Multiplied with a texture, this keeps 240/255 of its red, about 94 percent, and removes green
// and blue.
constexpr D3DCOLOR redTint = 0x00f00000;
constexpr float quarterTurn = 1.57f, halfTurn = 3.14f;

/// The one character whose hair does not fit under a hat.
constexpr int32_t tallHairedCharacter = 3;

/// How an animated item that comes with a kart sits on it.
struct Mounting {
    // Both ends belong to the range.
    int32_t firstItem, lastItem;
    Attachment attachment;
    float pitch, yaw;
};

// The ranges do not overlap, so at most one row fits an item: 6007 falls into 6006 to 6008 and
// gets the chassis and a yaw of 1.6, while 6013 fits none. The first row must stay first, since
// placeOnCar takes it by its index.
constexpr Mounting mountings[] = {
    {6000, 6002, centreExhaustAttachment, 0, quarterTurn},
    {6003, 6003, chassisAttachment, 0.1f, 1.55f},
    {6004, 6004, chassisAttachment, 0, 1.6f},
    {6005, 6005, chassisAttachment, 0, quarterTurn},
    {6006, 6008, chassisAttachment, 0, 1.6f},
    {6009, 6009, chassisAttachment, 0, 1.5666f},
    {6010, 6012, chassisAttachment, 0.1f, 1.55f},
};

const Mounting* mountingOf(const NpcModel& item) {
    for (const Mounting& mounting : mountings)
        if (item.itemId >= mounting.firstItem && item.itemId <= mounting.lastItem)
            return &mounting;
    return nullptr;
}

Matrix mountedOn(const Model& wearer, const Mounting& mounting) {
    // The turns come before the bone's matrix in the product, so the item is pitched, then yawed
    // in its own space, and only then carried to the attachment.
    const Matrix turn = rotationY(mounting.yaw);
    return (mounting.pitch ? rotationX(mounting.pitch) * turn : turn) *
           client::attachmentBoneMatrix(wearer, mounting.attachment);
}

bool hangsOnNamedBone(WornSlot slot) {
    return slot >= wornHat && slot <= wornSuit;
}

/// The name of the wearer's bone that an item hangs on.
constexpr ClientFunction<0x5b6a80, const char*(const NpcModel&)> hungBoneName;

Matrix namedBoneMatrix(const Model& wearer, const NpcModel& item) {
    return client::boneMatrixByName(wearer, hungBoneName(item));
}

/// An attachment item of a kind without a mounting stays where it was, unmoved.
bool movesOnCharacter(const NpcModel& item, WornSlot slot) {
    return hangsOnNamedBone(slot) || mountingOf(item);
}

bool movesOnCar(const NpcModel&, WornSlot) {
    return true;
}

// The mounting is dereferenced unchecked, so this may be called only after movesOnCharacter has
// accepted the same item and slot, as drawWorn does.
Matrix placeOnCharacter(const Model& wearer, const NpcModel& item, WornSlot slot) {
    if (hangsOnNamedBone(slot))
        return rotationY(halfTurn) * rotationZ(-quarterTurn) *
               (namedBoneMatrix(wearer, item) * wearer.transform.world);
    return mountedOn(wearer, *mountingOf(item));
}

// Takes only the position of a named bone, so the item does not turn with it. Items of the other
// slots get the first mounting whatever their id: 6004 sits on the centre exhaust here, though its
// own row names the chassis.
Matrix placeOnCar(const Model& wearer, const NpcModel& item, WornSlot slot) {
    if (hangsOnNamedBone(slot))
        return translationMatrix(namedBoneMatrix(wearer, item).position());
    return mountedOn(wearer, mountings[0]);
}

void drawThroughTable(NpcModel& item) {
    npc_model_slot::draw(item);
}

void drawPosed(CMesh& part, const Matrix& world, const Matrix* bones) {
    // Copies of a model share their parts, so the last draw may have left another copy's matrix
    // here; it has to be set before each draw. The part keeps an address, not a value, so the
    // matrix must outlive the call.
    part.world = &world;
    mesh_slot::drawWithBones(part, bones);
}

/// A part at rest is given the matrix by value; the meshes place it by the device's world transform.
void drawAtRest(CMesh& part, const Matrix& world, const Matrix& given) {
    part.world = &world;
    mesh_slot::drawPart(part, given);
}

void drawBodyAtRest(CMesh& part, const Matrix& world, const Matrix*) {
    drawAtRest(part, world, Matrix{});
}

/// What the two draws of a model differ in.
struct DrawStyle {
    void (*drawPart)(CMesh& part, const Matrix& world, const Matrix* bones);
    void (*drawItem)(NpcModel& item);
    bool (*movesItem)(const NpcModel& item, WornSlot slot);
    Matrix (*placeItem)(const Model& wearer, const NpcModel& item, WornSlot slot);
    bool lendsBones;  ///< The character lends its bone matrices to the items that do not move by themselves.
};

/// Puts the device's world transform back at the end of a scope.
class KeptWorldTransform {
public:
    explicit KeptWorldTransform(IDirect3DDevice9& device)
        : device_(device), world_(device.transform(D3DTS_WORLD)) {}
    // A copy would put the transform back a second time, at the end of its own life.
    KeptWorldTransform(const KeptWorldTransform&) = delete;
    KeptWorldTransform& operator=(const KeptWorldTransform&) = delete;
    ~KeptWorldTransform() { device_.SetTransform(D3DTS_WORLD, world_); }

private:
    IDirect3DDevice9& device_;
    Matrix world_;
};

// The argument is what the texture's colour is multiplied with: the constant texture factor for a
// tint, or the diffuse colour for the usual look.
void modulateTextureWith(IDirect3DDevice9& device, uint32_t argument) {
    device.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device.SetTextureStageState(0, D3DTSS_COLORARG2, argument);
    device.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
}

// A worn hat hides the hair of the tall-haired character alone, but worn glasses replace the
// eyewear part of any character.
bool isCovered(const Model& model, BodyPart part) {
    return (part == hairPart && model.shape.characterId == tallHairedCharacter && model.worn[wornHat]) ||
           (part == eyewearPart && model.worn[wornGlasses]);
}

void drawWorn(const Model& wearer, WornSlot slot, const DrawStyle& style) {
    NpcModel* item = wearer.worn[slot];
    if (!item)
        return;
    // A kart takes the wearer's place even when it is animated, and its animation is not advanced
    // here.
    if (!item->animated || slot == wornKart) {
        item->transform.world = wearer.transform.world;
        if (style.lendsBones)
            item->boneMatrices = wearer.boneMatrices;
    } else if (style.movesItem(*item, slot)) {
        // The clock moves on before the item is placed and drawn, so that a posed draw shows the
        // pose of this step.
        npc_model_slot::advance(*item, wearer.lastStep);
        item->transform.world = style.placeItem(wearer, *item, slot);
    }
    // An animated item that the style does not move is still drawn, with the world matrix it had
    // before.
    style.drawItem(*item);
}

void drawDressed(Model& model, const DrawStyle& style) {
    IDirect3DDevice9& device = *model.device;
    const KeptWorldTransform kept(device);
    device.SetTransform(D3DTS_WORLD, model.transform.world);
    // This must come before the parts and items below, which are handed these matrices. Without
    // it, the model keeps those of its last posed draw.
    if (style.lendsBones)
        model.boneMatrices = animateBones(*model.animation);
    if (model.tintedRed) {
        device.SetRenderState(D3DRS_TEXTUREFACTOR, redTint);
        modulateTextureWith(device, D3DTA_TFACTOR);
    }
    for (BodyPart part : {hairPart, facePart, torsoPart, legsPart, eyewearPart})
        if (model.body[part] && !isCovered(model, part))
            style.drawPart(*model.body[part], model.transform.world, model.boneMatrices);
    for (WornSlot slot : {wornHat, wornGlasses, wornBackpack, wornSuit, wornKart})
        drawWorn(model, slot, style);
    // Covers slots 6 to 9. Slot 0 is not drawn at all.
    for (int32_t slot = wornKartExtra; slot < wornSlotCount; ++slot)
        drawWorn(model, WornSlot{slot}, style);
    // The tint stays on while the worn items are drawn and ends here, or whatever is drawn next on
    // this device would be tinted too.
    if (model.tintedRed)
        modulateTextureWith(device, D3DTA_DIFFUSE);
}

}  // namespace

// A release clears the device, so a released model would be drawn on no device.
void drawCharacter(Model& model) {
    if (model.ready && model.device)
        drawDressed(model, {drawPosed, drawThroughTable, movesOnCharacter, placeOnCharacter, true});
}

void drawCar(Model& model) {
    if (model.ready && model.device)
        drawDressed(model, {drawBodyAtRest, drawParts, movesOnCar, placeOnCar, false});
}

void drawAnimatedParts(NpcModel& model) {
    if (!model.ready || !model.device)
        return;
    IDirect3DDevice9& device = *model.device;
    // Stays empty for an item that is not animated: the device then keeps the transform that the
    // wearer's draw has set, and the bone matrices are the ones the wearer lent.
    std::optional<KeptWorldTransform> kept;
    if (model.animated) {
        kept.emplace(device);
        device.SetTransform(D3DTS_WORLD, model.transform.world);
        model.boneMatrices = animateBones(*playingAnimation(model));
    }
    for (CMesh* part : model.shape.parts())
        drawPosed(*part, model.transform.world, model.boneMatrices);
}

void drawParts(NpcModel& model) {
    if (!model.ready || !model.device)
        return;
    IDirect3DDevice9& device = *model.device;
    Matrix saved{};
    if (model.animated) {
        saved = device.transform(D3DTS_WORLD);
        device.SetTransform(D3DTS_WORLD, model.transform.world);
    }
    for (CMesh* part : model.shape.parts())
        drawAtRest(*part, model.transform.world, saved);
    if (model.animated)
        device.SetTransform(D3DTS_WORLD, saved);
}

void addModelDrawingRows(Rows& rows) {
    addRows(rows, {
                      row(0x5a5710, "55 8b ec b8 f0 14 00 00 e8 83 80 0d 00", drawCharacter,
                          "draw_character_5a5710"),
                      row(0x5a6a40, "55 8b ec 81 ec 70 02 00 00", drawCar, "draw_car_5a6a40"),
                      row(0x5b6b00, "55 8b ec 83 ec 4c", drawAnimatedParts, "draw_animated_parts_5b6b00"),
                      row(0x5b6ce0, "55 8b ec 83 ec 4c", drawParts, "draw_parts_5b6ce0"),
                  });
}

}  // namespace vantorel
