/*
 * Ages, draws and sets off mines, key inverters and Piggy Banks with one shared routine, steered
 * by a TrapKind record for each kind. A draw call goes through drawTraps to runTrap for each
 * active trap, which ages it, tests it against the bots, then against the player's car, and draws
 * it. A trap carries two flags, active and armed; setOff clears both and lets the detonation
 * happen once.
 */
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
#include "client/game/track/sound_keys.h"
#include "client/host/settings.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/host_shim.h"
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
    Global<bool> detonationSoundKey;
    /// A trap whose time ran out in this frame can still catch the player's car, but no bot.
    bool spentCatchesOnlyThePlayer;
    // Runs after runTrap has set the trap off, whereas catchPlayer has to set it off itself.
    void (*catchBot)(int32_t bot, int32_t owner);
    /// The player's car is within reach of a trap that is no team mate's.
    void (*catchPlayer)(TrackMark& trap);
    Vec3 (*facing)(const Vec3& point, int32_t owner);
};

void playDetonation(TrackMark& trap, Global<bool> key) {
    playSound(*theSound, key.get(), false, &trap.point, false, 0, 0, StreamKind::Flat,
              "Mine/mine_detonate.wav", SoundClass::Effect);
}

/// False when it has gone off before.
bool setOff(TrackMark& trap, Global<bool> soundKey) {
    trap.active = false;
    if (!std::exchange(trap.armed, false))
        return false;
    playDetonation(trap, soundKey);
    return true;
}

/// `tossed` is the car's flag for this kind of hit: a car that still flies only sweeps the trap away. The
/// report goes out offline too, where it reaches the item-death count.
bool springTrap(TrackMark& trap, bool& tossed, const TrapKind& kind, int32_t hitKind, float damage) {
    trap.active = false;
    // The car's flag is tested first and set at the same time. If it was set before, setOff is not
    // called, so there is no sound, report or damage; if not, it stays set even when the trap
    // proves unarmed.
    if (std::exchange(tossed, true) || !setOff(trap, kind.detonationSoundKey))
        return false;
    const int32_t me = app().localSlot;
    sendCrashReport(gameClient(), hitKind, trap.owner, me);
    // Owners caught by their own trap lose no hit points and get no HUD notice, but still lose the
    // booster and speed below, 100 becoming 40.
    if (trap.owner == me) {
        thePlayerCar->ownTrapHit = true;
    } else {
        client::pushPosition(*theRaceHud, trap.owner, me, hitKind);
        localRacer().hitPoints -= damage;
        jolt();
    }
    theBooster->running = false;
    thePlayerCar->speed *= speedKept;
    return true;
}

// Declared ahead because the kinds point to these functions while their bodies read the kinds.
void stepOnMine(TrackMark& mine);
void stepOnInverter(TrackMark& inverter);
void stepOnPiggyBank(TrackMark& bank);

template <int32_t Kind>
void hitBot(int32_t bot, int32_t owner) {
    bots::itemHit(bot, Kind, owner);
}

// Reads the owner's present heading in each frame, so a trap turns with its owner's car even after
// it has been laid.
Vec3 ownersHeading(const Vec3&, int32_t owner) {
    return -racerAt(owner).axes.look;
}

/// [Debug] piggy_facing 2 keeps the banks along their owners' headings.
Vec3 piggyBankHeading(const Vec3& point, int32_t owner) {
    // Read once, when the first bank is drawn; a later change of the setting has no effect while
    // the game runs.
    static const bool likeOwner = GetPrivateProfileIntA("Debug", "piggy_facing", 0, iniPath().c_str()) == 2;
    return piggyBanksFaceCar() && !likeOwner ? piggyFacing(point) : racerAt(owner).axes.look;
}

constexpr TrapKind mineKind{.lifetime = 600,
                            .reach = 114,
                            .modelScale = 0.95f,
                            .detonationSoundKey = mineDetonationSoundKey,
                            .spentCatchesOnlyThePlayer = false,
                            .catchBot = hitBot<weaponKind::mine>,
                            .catchPlayer = stepOnMine,
                            .facing = ownersHeading};
constexpr TrapKind inverterKind{.lifetime = 420,
                                .reach = 100,
                                .modelScale = 2,
                                .detonationSoundKey = keyInverterDetonationSoundKey,
                                .spentCatchesOnlyThePlayer = false,
                                .catchBot = hitBot<weaponKind::keyInverter>,
                                .catchPlayer = stepOnInverter,
                                .facing = ownersHeading};
constexpr TrapKind piggyBankKind{.lifetime = 600,
                                 .reach = 150,
                                 .modelScale = 1,
                                 .detonationSoundKey = piggyBankDetonationSoundKey,
                                 .spentCatchesOnlyThePlayer = true,
                                 .catchBot = bots::piggyHit,
                                 .catchPlayer = stepOnPiggyBank,
                                 .facing = piggyBankHeading};

void stepOnMine(TrackMark& mine) {
    // The flag is set with a 16-bit write, which clears the byte after it.
    if (!thePlayerCar->blownUp)
        thePlayerCar->ownTrapHit = false;
    // Piggy Banks use the same blownUp flag, so a car thrown by one sweeps mines away unharmed
    // while the flag is set.
    if (springTrap(mine, thePlayerCar->blownUp, mineKind, weaponKind::mine, app().car.damage.mine))
        explodeAt(localRacer().position);
}

void stepOnInverter(TrackMark& inverter) {
    // The flag is set with a 16-bit write, which clears the byte after it.
    if (!thePlayerCar->trapped)
        thePlayerCar->afterTrapped = false;
    // This kind has its own flag, so a car blown up by a mine can still be caught. The result is
    // true for the player's own trap as well, which therefore also sets inverted.
    if (!springTrap(inverter, thePlayerCar->trapped, inverterKind, weaponKind::keyInverter, 0))
        return;
    theKeyInverters->inverted = true;
    playSound(*theSound, keyInverterSoundKey.get(), false, &localRacer().position, true, 0, 0,
              StreamKind::Flat, "./WAV/item-puppet-puppet.wav", SoundClass::Effect);
    theKeyInverters->invertedAt = timeGetTime();
    explodeAt(localRacer().position);
}

void stepOnPiggyBank(TrackMark& bank) {
    const int32_t me = app().localSlot;
    // The order matters: the player's own bank must not mark the car as blown up. Unlike
    // springTrap, this leaves the bank active when it is the player's own or the car is already
    // blown up, so it can still go off later.
    if (bank.owner == me || std::exchange(thePlayerCar->blownUp, true) ||
        !setOff(bank, piggyBankKind.detonationSoundKey))
        return;
    // When banks take coins, piggyHit replaces the crash report; otherwise the hit is reported as
    // a mine's. The damage is a mine's in both cases.
    if (piggyBanksTakeCoins())
        piggyHit(bank.owner, me);
    else
        sendCrashReport(gameClient(), weaponKind::mine, bank.owner, me);
    client::pushPosition(*theRaceHud, bank.owner, me, piggyBankHitIcon());
    localRacer().hitPoints -= app().car.damage.mine;
    theBooster->running = false;
    thePlayerCar->speed *= speedKept;
    explodeAt(localRacer().position);
}

/// The model's z axis points against the kind's facing.
void drawTrap(const TrackMark& trap, const D3DMESH& model, const TrapKind& kind) {
    constexpr Vec3 up{0, 1, 0};
    // For a facing of (0, 0, 1) side is (1, 0, 0) and the model's z axis (0, 0, -1). The position
    // is set after the scaling, which would otherwise move the trap as well.
    const Vec3 side = cross(up, kind.facing(trap.point, trap.owner));
    Matrix world = basisInverse(cross(up, side), up, side) * scalingMatrix(kind.modelScale);
    world.setPosition(trap.point);
    theDevice->SetTransform(D3DTS_WORLD, world);
    drawEffectMesh(model);
}

void runTrap(TrackMark& trap, const D3DMESH& model, const TrapKind& kind) {
    trap.age += app().frameStep;
    // A trap whose time has just run out still goes through the tests below; drawTraps passes over
    // it from the next frame on. With a frameStep of 1 a mine runs out in its 601st frame.
    trap.active = trap.age <= kind.lifetime;

    const bool botsMayTouch = trap.active || !kind.spentCatchesOnlyThePlayer;
    if (const int32_t bot = botsMayTouch ? bots::touching(trap.point, kind.reach, trap.owner) : bots::nobody;
        bot != bots::nobody) {
        if (setOff(trap, kind.detonationSoundKey))
            kind.catchBot(bot, trap.owner);
        // A bot's touch ends the frame for this trap: the player's car is not tested and the trap
        // is not drawn.
        return;
    }
    // nextafter gives the float just below the reach, so at exactly 114 units, or a hair less, a
    // mine does not go off.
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
    // With the list full, no bank is laid and no laser shot is added. A new bank must be armed, or
    // setOff would refuse to detonate it.
    TrackMark* bank = firstInactive(banks.marks());
    if (!bank)
        return;
    *bank = {.active = true, .point = point, .owner = owner, .value = value, .age = 0, .armed = true};
    addShot(*theCurveLaser, racerAt(owner).position, bank->point);
}

void drawPiggies(MarkList& banks) {
    drawTraps(banks, piggyBankKind);
}

// For unit axes at right angles the result holds the same axes as its rows. The three must not lie
// in one plane, where no inverse exists.
Matrix basisInverse(Vec3 z, Vec3 y, Vec3 x) {
    Matrix axes = Matrix::identity();
    axes.setAxis(0, x);
    axes.setAxis(1, y);
    axes.setAxis(2, z);
    return inverted(transposed(axes));
}

}  // namespace vantorel
