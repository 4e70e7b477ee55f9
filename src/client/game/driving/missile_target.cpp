#include "client/engine/render/view.h"
#include "client/game/driving/car.h"

namespace vantorel {
namespace {

constexpr Vec2 aimPoint{510, 395};
constexpr Global<int32_t> previousTarget{0x9e9c9c};

}  // namespace

void findTarget() {
    App& game = app();
    RacerRecord& me = localRacer();
    const auto range = static_cast<float>(game.car.targetRangeLevel * 700 + 3000);

    me.target = game.localSlot;
    float best = 999999;
    for (const RacerRecord& other : racers()) {
        if (!other.inUse || &other == &me)
            continue;
        Vec3 screen{};
        projectPointToScreen(screen, other.position);
        const float offAim = std::hypot(screen.x - aimPoint.x, screen.y - aimPoint.y);
        const float away = distance(me.position, other.position);
        game.car.targetPixels = away < 500 ? 80 : 40;
        if (offAim < static_cast<float>(game.car.targetPixels) && away < range && offAim < best &&
            screen.x > 0) {
            best = offAim;
            // A team mate in the sights shields whoever is further from them.
            me.target = game.rules.teamRace && other.team == me.team ? game.localSlot : slotOf(other);
        }
    }
    game.targetLocked = me.target != game.localSlot;

    // The target's name is drawn in a colour of its own, so both names are rendered again.
    if (game.rules.itemRace && me.target != *previousTarget) {
        racerAt(*previousTarget).nameTextureMade = false;
        racerAt(me.target).nameTextureMade = false;
        *previousTarget = me.target;
    }
}

}  // namespace vantorel
