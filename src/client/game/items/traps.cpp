#include "client/game/items/traps.h"

#include "client/engine/audio/sound.h"
#include "client/engine/effects/lasers.h"
#include "client/engine/render/device_states.h"
#include "client/engine/render/meshes.h"
#include "client/game/bots/bot_hits.h"
#include "client/game/hud/race_hud.h"
#include "client/game/items/extra_weapons.h"
#include "client/game/items/weapons.h"
#include "client/game/online/peer_signals.h"
#include "client/game/track/pads.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/state/player_car.h"

#include <cmath>

namespace vantorel {
namespace {

constexpr float speedKept = 0.4f;

/// What sets one kind of trap apart.
struct TrapKind {
    float lifetime;  ///< In frame steps.
    float reach;     ///< The player's car touches only closer than this.
    float modelScale;
    /// A trap whose time ran out in this frame can still catch the player's car, but no bot.
    bool spentCatchesOnlyThePlayer;
    void (*catchBot)(int32_t bot, int32_t owner);
    /// The player's car is within reach of a trap that is no team mate's.
    void (*catchPlayer)(TrackMark& trap);
    Vec3 (*facing)(Vec3 point, int32_t owner);
};

/// False when it has gone off before.
bool setOff(TrackMark& trap) {
    trap.active = false;
    if (!std::exchange(trap.armed, false))
        return false;
    playSound(*theSound, nullptr, false, &trap.point, false, 0, 0, StreamKind::Flat, "Mine/mine_detonate.wav",
              SoundClass::Effect);
    return true;
}

void blastPlayer() {
    theBooster->running = false;
    thePlayerCar->speed *= speedKept;
    explodeAt(localRacer().position);
}

/// `tossed` is the car's flag for this kind of hit: a car that still flies only sweeps the trap away.
bool springTrap(TrackMark& trap, bool& tossed, int32_t kind, float damage) {
    trap.active = false;
    if (std::exchange(tossed, true) || !setOff(trap))
        return false;
    const int32_t me = app().localSlot;
    if (trap.owner == me) {
        if (app().netMode)
            sendCrashReport(gameClient(), kind, me, me);
        thePlayerCar->ownTrapHit = true;
    } else {
        reportHit(kind, trap.owner);
        localRacer().hitPoints -= damage;
        jolt();
    }
    blastPlayer();
    return true;
}

void stepOnMine(TrackMark& mine) {
    // The flag is set with a 16-bit write, which clears the byte after it.
    if (!thePlayerCar->blownUp)
        thePlayerCar->ownTrapHit = false;
    springTrap(mine, thePlayerCar->blownUp, weaponKind::mine, app().car.damage.mine);
}

void stepOnInverter(TrackMark& inverter) {
    if (!springTrap(inverter, thePlayerCar->trapped, weaponKind::keyInverter, 0))
        return;
    theKeyInverters->inverted = true;
    playSound(*theSound, nullptr, false, &localRacer().position, true, 0, 0, StreamKind::Flat,
              "./WAV/item-puppet-puppet.wav", SoundClass::Effect);
    theKeyInverters->invertedAt = timeGetTime();
}

void stepOnPiggyBank(TrackMark& bank) {
    const int32_t me = app().localSlot;
    if (bank.owner == me || std::exchange(thePlayerCar->blownUp, true) || !setOff(bank))
        return;
    if (piggyBanksTakeCoins())
        piggyHit(bank.owner, me);
    else if (app().netMode)
        sendCrashReport(gameClient(), weaponKind::mine, bank.owner, me);
    pushPosition(*theRaceHud, bank.owner, me, piggyBankHitIcon());
    localRacer().hitPoints -= app().car.damage.mine;
    blastPlayer();
}

template <int32_t Kind>
void hitBot(int32_t bot, int32_t owner) {
    bots::itemHit(bot, Kind, owner);
}

Vec3 ownersHeading(Vec3, int32_t owner) {
    return -racerAt(owner).axes.look;
}

constexpr TrapKind mineKind{600, 114, 0.95f, false, hitBot<weaponKind::mine>, stepOnMine, ownersHeading};
constexpr TrapKind inverterKind{420,          100, 2, false, hitBot<weaponKind::keyInverter>, stepOnInverter,
                                ownersHeading};
constexpr TrapKind piggyBankKind{600, 150, 1, true, bots::piggyHit, stepOnPiggyBank, piggyFacing};

/// The model's z axis points against the kind's facing.
void drawTrap(const TrackMark& trap, const D3DMESH& model, const TrapKind& kind) {
    constexpr Vec3 up{0, 1, 0};
    const Vec3 side = cross(up, kind.facing(trap.point, trap.owner));
    Matrix world = basisInverse(cross(up, side), up, side) * scalingMatrix(kind.modelScale);
    world.setPosition(trap.point);
    theDevice->SetTransform(D3DTS_WORLD, world);
    drawEffectMesh(model);
}

void runTrap(TrackMark& trap, const D3DMESH& model, const TrapKind& kind) {
    trap.age += app().frameStep;
    trap.active = trap.age <= kind.lifetime;

    const bool botsMayTouch = trap.active || !kind.spentCatchesOnlyThePlayer;
    if (const int32_t bot = botsMayTouch ? bots::touching(trap.point, kind.reach, trap.owner) : bots::nobody;
        bot != bots::nobody) {
        if (setOff(trap))
            kind.catchBot(bot, trap.owner);
        return;
    }
    if (distance(thePlayerCar->frame.position, trap.point) < std::nextafter(kind.reach, 0.0f) &&
        !inSameTeam(trap.owner, app().localSlot))
        kind.catchPlayer(trap);
    drawTrap(trap, model, kind);
}

void drawTraps(MarkList& list, const TrapKind& kind) {
    theDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, true);
    setTwoSided(true);
    for (TrackMark& trap : list.marks())
        if (trap.active)
            runTrap(trap, list.model, kind);
    theDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, false);
    setTwoSided(false);
    resetWorldTransform();
}

}  // namespace

void drawMines(MarkList& mines) {
    drawTraps(mines, mineKind);
}

void initPoolKeyInverters(KeyInverters& inverters) {
    inverters.traps.count = static_cast<int32_t>(std::size(inverters.traps.records));
    inverters.inverted = false;
    inverters.invertedAt = timeGetTime();
    loadDrawableMesh(inverters.traps.model, "./Media/Model/KeyInvert/KeyInvert.X");
}

void resetKeyInverters(KeyInverters& inverters) {
    inverters.inverted = false;
    inverters.invertedAt = timeGetTime();
    clearMarks(inverters.traps);
}

void drawKeyInverters(KeyInverters& inverters) {
    drawTraps(inverters.traps, inverterKind);
}

void addMarkPiggyBanks(MarkList& banks, int32_t owner, int32_t value, Vec3 point) {
    TrackMark* bank = firstInactive(banks.marks());
    if (!bank)
        return;
    *bank = {.active = true, .point = point, .owner = owner, .value = value, .age = 0, .armed = true};
    addShot(*theCurveLaser, racerAt(owner).position, bank->point);
}

void drawPiggies(MarkList& banks) {
    drawTraps(banks, piggyBankKind);
}

Matrix basisInverse(Vec3 z, Vec3 y, Vec3 x) {
    Matrix axes = Matrix::identity();
    axes.setAxis(0, x);
    axes.setAxis(1, y);
    axes.setAxis(2, z);
    return inverted(transposed(axes));
}

}  // namespace vantorel
