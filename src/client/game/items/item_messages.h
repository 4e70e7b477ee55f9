#pragma once

// What tells the player of a success: the lines beside the standings, and the sparkle of a pick-up.
#include "client/engine/effects/explosions.h"
#include "client/host/calls.h"

namespace vantorel {

/// A hit that the player has scored.
struct ItemMessage {
    bool active;
    int32_t victim;
    int32_t kind;  ///< Of the crash report.
    float age;     ///< In frame steps.
    float alpha;
    bool fading;
};

struct ItemMessages {
    int32_t capacity;
    CLIENT_GAP(4, 84);
    ItemMessage entries[20];
};
CLIENT_SIZE(ItemMessages, 564);

using GameItemFx = SpriteAnimationPool<13, 10>;
CLIENT_SIZE(GameItemFx, 352);

inline constexpr Global<Ptr32<ItemMessages>> theItemMessages{0x9e9154};
inline constexpr Global<Ptr32<GameItemFx>> theGameItemFx{0x9e9164};

void addItemMessage(ItemMessages& messages, int32_t kind, int32_t victim);
/// Once a frame, in the overlay's sprite batch; also ages the lines.
void drawItemMessages(ItemMessages& messages);

void initEffect(GameItemFx& sparkles);
namespace client {
/// What the start-up's set-up call at 0x4022c7 reaches.
inline constexpr ClientFunction<0x43aef0, void(GameItemFx&)> initEffect;
}  // namespace client
void addPointGameItemFx(GameItemFx& sparkles, Vec3 position);
void drawEffect(GameItemFx& sparkles);

}  // namespace vantorel
