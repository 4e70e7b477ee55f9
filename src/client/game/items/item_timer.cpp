#include "client/game/items/item_timer.h"

#include "client/engine/effects/effect_pool.h"
#include "client/game/hud/hud_drawing.h"

namespace vantorel {
namespace {

constexpr Global<bool> blinkOn{0x9e9c74};
constexpr Global<uint32_t> blinkedAt{0x9e9c78};
constexpr Global<float> elapsed{0x9e9c7c};
constexpr Global<float> duration{0x9e9c80};

struct TimedItem {
    int32_t state;
    float duration;  ///< In frame steps.
    int32_t nextState;
};

constexpr TimedItem timedItems[] = {{2, 300, 7}, {6, 3600, 12}, {10, 1200, 13}};

void drawTimer(float barWidth) {
    if (takeStep(*blinkedAt, 200))
        *blinkOn = !*blinkOn;
    drawArea(*blinkOn ? HudPicture::Map3 : HudPicture::Letters, {0, 0, 145, 80}, {22, 58});
    drawArea(HudPicture::WordBox, {0, 0, 87, 30}, {52, 105});
    drawArea(HudPicture::LetterBox, {0, 0, static_cast<int32_t>(barWidth), 7}, {56, 124});
}

}  // namespace

void itemTimer() {
    // A timed item runs while both of these fields hold its state.
    RacerRecord& me = localRacer();
    const TimedItem* item = std::ranges::find(timedItems, me.firedItem, &TimedItem::state);
    if (item == std::end(timedItems) || me.signalCount != static_cast<uint32_t>(item->state)) {
        *elapsed = *duration = 0;
        return;
    }
    *duration = item->duration;
    *elapsed += app().frameStep;
    if (*elapsed > *duration) {
        *elapsed = *duration = 0;
        me.signalCount = 0;
        me.firedItem = item->nextState;
    }
    // The frame that ends the item shows an empty bar: its width would divide by the cleared duration.
    drawTimer(*duration > 0 ? 79 / *duration * *elapsed : 0);
}

}  // namespace vantorel
