/*
 * Carries out item attacks, whether the player's own or a peer's. A request waits in the player's
 * record until useItems takes it up once a race frame, picks the target or landing point and hands
 * it to fire. Offline, fire goes straight to apply; online it only sends the attack, and the echo
 * comes back through receiveItemAttack, which checks slots, kind and coordinates before the same
 * apply runs. The shield and the cloud bypass fire and are started by their own modules.
 */
#include "client/game/items/attacks.h"

#include "client/engine/collision/collision.h"
#include "client/engine/effects/lasers.h"
#include "client/game/items/bombs.h"
#include "client/game/items/booster_pickups.h"
#include "client/game/items/extra_weapons.h"
#include "client/game/items/lightning.h"
#include "client/game/items/missiles.h"
#include "client/game/items/monkey_balls.h"
#include "client/game/items/traps.h"
#include "client/game/items/weapons.h"
#include "client/game/modes/item_death.h"
#include "client/game/track/checkpoints.h"
#include "client/host/log.h"

namespace vantorel {
namespace {

// Kinds that no weapon of the table sends, but peers may.
constexpr uint32_t plainStrike = 0;
// Shares a case with weaponKind::monkeyBall in apply, so both kinds have the same effect.
constexpr uint32_t plainMonkeyBall = 4;
// The kinds from here to lastCurveLaser, both ends included, act alike; apply tests them as a
// range in its default branch.
constexpr uint32_t firstCurveLaser = 8;
constexpr uint32_t lastCurveLaser = 10;

/// No track reaches this far.
constexpr float worldRadius = 1e7f;

// Cuts towards zero rather than down: 12.7 becomes 12 and -12.7 becomes -12.
Vec3 wholeNumbers(Vec3 point) {
    return {std::trunc(point.x), std::trunc(point.y), std::trunc(point.z)};
}

// The attack names only the shooter. Whoever applies it works out the victims from its own racer
// table: each slot in use except the shooter and the shooter's team mates gets a missile.
void fireSalvo(int32_t shooter) {
    for (int32_t slot = 0; slot < racerSlotCount; ++slot)
        if (racerAt(slot).inUse && slot != shooter && !inSameTeam(slot, shooter))
            launchMissile(shooter, slot);
}

// When the local player is the victim, a use request that useItems has not yet taken up is wiped
// along with the signal count.
void fireCurveLaser(int32_t shooter, int32_t target) {
    RacerRecord& victim = racerAt(target);
    addShot(*theCurveLaser, racerAt(shooter).position, victim.position);
    if (target == app().localSlot)
        victim.firedItem = victim.signalCount = 0;
}

// Expects valid slots, since they index racer records without a further check; receiveItemAttack
// sees to that for peers, and fire uses the local slot or a tested target. A kind without a case,
// and outside the curve laser range, does nothing.
void apply(const ItemAttack& attack) {
    const auto& [kind, attacker, target, values] = attack;
    const Vec3 point = wholeNumbers(attack.point());
    switch (kind) {
    case plainStrike:
    case weaponKind::strike: return missileStrike(*theLightning, attacker, target);
    case weaponKind::missile: return launchMissile(attacker, target);
    case weaponKind::bomb: return addHit(*theHits, attacker, target, point);
    case plainMonkeyBall:
    case weaponKind::monkeyBall: return addNotice(*theMonkeyBalls, attacker, target);
    case weaponKind::salvo: return fireSalvo(attacker);
    case weaponKind::mine: return throwMark(theMines->marks(), attacker, target, point);
    case weaponKind::keyInverter: return throwMark(theKeyInverters->traps.marks(), attacker, target, point);
    case weaponKind::weaponLock: return lightningLightningHit(*theLightningHit, attacker, target);
    case weaponKind::booster: return addPickup(*theShotMarks, attacker, target, point);
    case weaponKind::piggyBank:
        // The player's own bank is the race frame's to place; the added weapons place the others'.
        if (attacker == app().localSlot)
            return addMarkPiggyBanks(*thePiggyBanks, attacker, attacker, point);
        return piggyPlaced(attacker, point);
    case weaponKind::cloud: return cloudHit(attacker);
    case weaponKind::piggyCoins: return piggyCoins(attacker, target, values[0], values[1]);
    // Coin spills and drone lasers take the exact point, unlike the marks and bombs above, which
    // get the truncated one.
    case weaponKind::coinSpill: return itemDeath::coinsSpilled(attacker, attack.point(), values[3]);
    case weaponKind::droneLaser: return itemDeath::laserSeen(attacker, attack.point(), attack.secondPoint());
    default:
        if (kind >= firstCurveLaser && kind <= lastCurveLaser)
            fireCurveLaser(attacker, target);
    }
}

// The target must be a valid slot even for kinds that have no victim, which is why useItems puts
// the player's own slot there.
bool inRange(const ItemAttack& attack) {
    if (!isRacerSlot(attack.attacker) || !isRacerSlot(attack.target) || attack.kind > weaponKind::droneLaser)
        return false;
    // Written so that a coordinate that is not a number fails too.
    const auto inWorld = [](Vec3 point) { return length(point) < worldRadius; };
    // Of the kinds handled here, only the drone laser uses a second point, so only there is it
    // tested.
    if (attack.kind == weaponKind::droneLaser && !inWorld(attack.secondPoint()))
        return false;
    // Piggy coins carry plain values where other kinds carry a point, so the distance test would
    // be meaningless for them.
    return attack.kind == weaponKind::piggyCoins || inWorld(attack.point());
}

/// Where something that the player throws straight ahead comes down; its height is `noGround` off the road.
Vec3 landingPoint(float throwDistance) {
    // The distance runs along the look vector, slope included. With a look of (0, 0.6, 0.8) a
    // throw of 3000 lands 2400 ahead on the flat; the 1800 of climb is then replaced by the height
    // of the ground.
    const RacerRecord& me = localRacer();
    const Vec3 point = me.position + me.axes.look * throwDistance;
    const float height = theCheckpoints->groundQueriesOff ? noGround : groundAround(point);
    return {point.x, height, point.z};
}

// Kinds that need no place leave the point at zero, which passes the world test when the echo
// arrives.
void fire(int32_t kind, int32_t target, Vec3 point = {}) {
    const ItemAttack attack = ItemAttack::at(kind, app().localSlot, target, point);
    // Online the attack reaches this client too, through the peer group's echo, and takes effect there.
    if (app().netMode)
        return sendItemAttack(gameClient(), attack);
    apply(attack);
}

}  // namespace

void useItems() {
    RacerRecord& player = localRacer();
    const int32_t me = app().localSlot;
    // With no valid target the player's own slot stands in, so the single test against it below
    // covers an empty sight.
    const int32_t target = isRacerSlot(player.target) ? player.target : me;
    // Reading and clearing in one step makes each request count once; left in place, the item
    // would fire again every frame.
    switch (const int32_t kind = std::exchange(player.firedItem, weaponKind::none)) {
    case weaponKind::strike:
    case weaponKind::missile:
    case weaponKind::weaponLock:
        // With nobody in the sights the shot is lost.
        if (target != me)
            fire(kind, target);
        break;
    case weaponKind::monkeyBall:
    case weaponKind::salvo: return fire(kind, me);
    case weaponKind::bomb: return fire(kind, me, player.overhead);
    case weaponKind::mine: return fire(kind, me, landingPoint(3000));
    case weaponKind::keyInverter: return fire(kind, me, landingPoint(4000));
    case weaponKind::piggyBank: return fire(kind, me, landingPoint(3500));
    case weaponKind::booster: return fire(kind, me, landingPoint(1500));
    case weaponKind::shield: return raiseShield();
    // The request is already cleared here, so one made while the cloud cannot fire is dropped and
    // does not wait.
    case weaponKind::cloud:
        if (cloudCanFire())
            fireCloud();
        break;
    }
}

void receiveItemAttack(const ItemAttack& attack) {
    if (!inRange(attack))
        return logDebug("race: item attack %u of %d on %d ignored", attack.kind, attack.attacker,
                        attack.target);
    // Attacks that arrive before the local map has loaded are dropped, not kept for later.
    if (localRacer().mapLoaded)
        apply(attack);
}

}  // namespace vantorel
