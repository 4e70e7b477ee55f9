/*
 * Shows a car being destroyed and then burning. `blowUp` plays the first blow once, while `wreck`
 * is meant to be called each frame and adds further blasts and smoke by the time gone since then.
 * What has already been shown is kept per slot in `wrecks`.
 */
#include "client/game/modes/wrecks.h"

#include "client/engine/effects/explosions.h"
#include "client/engine/effects/scenery.h"
#include "client/engine/effects/smoke.h"
#include "client/game/items/weapons.h"
#include "client/host/system.h"

namespace vantorel {
namespace {

constexpr uint32_t blastCount = 3;
constexpr uint32_t blastInterval = 350;
constexpr uint32_t smokeDelay = 1000;
constexpr uint32_t smokeInterval = 900;

// Nothing clears these between races; a different `wreckFor` is what starts a new show.
struct Wreck {
    uint32_t wreckFor;  ///< The time of the blow that it shows.
    uint32_t wreckBlasts;
    uint32_t wreckSmokeAt;
};
Wreck wrecks[racerSlotCount];

// Four marks in a ring of radius 45, a quarter turn (1.57) apart and turned by 0.4.
void markAround(Vec3 centre) {
    for (int corner = 0; corner < 4; ++corner) {
        const float angle = static_cast<float>(corner) * 1.57f + 0.4f;
        addMarker(*theMarks, centre + Vec3{std::cos(angle), 0, std::sin(angle)} * 45, false);
    }
}

}  // namespace

void blowUp(int32_t slot) {
    const Vec3& position = racerAt(slot).position;
    client::client_476170(*theSmoke, position);
    explodeAt(position);
    playWreckSound(position);
}

void wreck(int32_t slot, uint32_t downTime) {
    Wreck& shown = wrecks[slot];
    const Vec3 position = racerAt(slot).position;
    if (shown.wreckFor != downTime) {
        shown.wreckFor = downTime;
        shown.wreckBlasts = 0;
        markAround(position);
    }
    // The player's own would fill the screen.
    if (slot == app().localSlot)
        return;

    const uint32_t now = timeGetTime();
    // The stamp has its lowest bit set: in its own even millisecond, now - downTime would wrap round.
    const uint32_t elapsed = (now | 1) - downTime;
    // The blasts come at 0, 350 and 700 ms. After a slow frame the missed ones follow one per
    // frame.
    if (shown.wreckBlasts < blastCount) {
        if (elapsed < shown.wreckBlasts * blastInterval)
            return;
        playEffectAt(*theExplosion, position + Vec3{0, 15, 0});
        ++shown.wreckBlasts;
    }
    // Smoke starts after one second, when the blasts are normally over, and then repeats at least
    // 900 ms apart.
    if (elapsed > smokeDelay && now - shown.wreckSmokeAt >= smokeInterval) {
        addEffectAt(*theSmoke, position + Vec3{0, 25, 0});
        shown.wreckSmokeAt = now;
    }
}

}  // namespace vantorel
