/*
 * Keeps the lines that report the player's hits beside the standings, and passes the pick-up
 * sparkle on to the shared flip-book routines. addItemMessage takes a free pool entry, and
 * drawItemMessages then ages and draws each active entry once per call until its alpha runs out
 * and the entry is free again.
 */
#include "client/game/items/item_messages.h"

#include "client/game/hud/hud_drawing.h"
#include "client/game/items/weapons.h"
#include "client/runtime/trace.h"

namespace vantorel {
namespace {

constexpr float opaqueAge = 10;
// Taken off once per call and not scaled by the frame step: from 255 the alpha falls below zero at
// the 64th fading call.
constexpr float fadeStep = 4;
constexpr int32_t standingsRowHeight = 20;
constexpr int32_t faceSize = 220;

HudPicture iconOf(int32_t kind) {
    switch (kind) {
    case weaponKind::strike: return HudPicture::StrikeIcon;
    case weaponKind::missile: return HudPicture::AllMissileIcon;
    case weaponKind::bomb: return HudPicture::WallIcon;
    case weaponKind::monkeyBall: return HudPicture::MonkeyBallIcon;
    case weaponKind::mine: return HudPicture::MineIcon;
    case weaponKind::keyInverter: return HudPicture::KeyInvertIcon;
    case weaponKind::weaponLock: return HudPicture::WeaponLockIcon;
    case weaponKind::piggyBank: return HudPicture::PiggyBankIcon;
    default: return HudPicture::GuardIcon;
    }
}

HudPicture facesOf(const RacerRecord& racer) {
    constexpr HudPicture sheets[] = {HudPicture::Driver0, HudPicture::Driver1, HudPicture::Driver2,
                                     HudPicture::Driver3};
    // As an unsigned number a negative code becomes a huge one, so a single comparison sends every
    // code without a sheet to the first.
    const auto character = static_cast<uint32_t>(racer.outfit.codes[characterSlot]);
    return sheets[character < std::size(sheets) ? character : 0];
}

void age(ItemMessage& message) {
    message.age += app().frameStep;
    message.fading = message.age > opaqueAge;
    if (message.fading)
        message.alpha -= fadeStep;
    if (message.alpha < 0) {
        message.alpha = 0;
        message.active = false;
        traceConsole("2d 이펙트 종료 \n");
    }
}

void draw(const ItemMessage& message) {
    const RacerRecord& victim = racerAt(message.victim);
    const D3DCOLOR colour = whiteWithAlpha(static_cast<int32_t>(message.alpha));
    // Places count from one: place 1 gives 0, place 3 gives 40 pixels. The place is read anew each
    // time, so a line follows its victim through the standings.
    const int32_t row = (victim.place - 1) * standingsRowHeight;
    // A shield shows the left face of the sheet, the other kinds the one 220 pixels to its right.
    const int32_t face = message.kind == weaponKind::shield ? 0 : faceSize;
    drawArea(facesOf(victim), {face, 0, face + faceSize, faceSize}, {172, row + 326}, colour);
    drawArea(iconOf(message.kind), {0, 0, 64, 64}, {317, row + 475}, colour);
    drawArea(HudPicture::MessageArrow, {0, 0, 50, 30}, {159, row + 435}, colour);
}

}  // namespace

// With no free entry the message is dropped; the lines already showing keep their time.
void addItemMessage(ItemMessages& messages, int32_t kind, int32_t victim) {
    if (ItemMessage* message = takeFreeEntry(messages)) {
        *message = {.active = true, .victim = victim, .kind = kind, .age = 0, .alpha = 255, .fading = false};
        traceConsole("2d 이펙트 호출");
    }
}

void drawItemMessages(ItemMessages& messages) {
    // The frame that ends a message still draws it, wholly transparent.
    for (ItemMessage& message : activeEntries(messages)) {
        age(message);
        draw(message);
    }
}

void initEffect(GameItemFx& sparkles) {
    initFlipBook(sparkles, 200, "./Media/Effect/Gameitem/Eft_ITU_Getitem%d.png");
}

void addPointGameItemFx(GameItemFx& sparkles, Vec3 position) {
    if (SpriteAnimation* sparkle = startFlipBook(sparkles, position)) {
        std::ranges::fill(sparkle->gap16, 0);
        sparkle->steppedAt = 0;
    }
}

void drawEffect(GameItemFx& sparkles) {
    drawFlipBook(sparkles, 50);
}

}  // namespace vantorel
