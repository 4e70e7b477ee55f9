/*
 * Keeps the racers' hit points during an item-death race. The first raceFrame() of a race fills
 * them through startFight(); while nobody has finished, each call serves wrecks and revenge,
 * heals, and then knocks out whoever has run out. In between, hit(), laserHit() and crashed() take
 * points and heal() gives them. The player's points live in the racer record and those of bots
 * driven here in fight.fighters, which hitPointsKeptHere() hides from its callers. roomFrame()
 * gives back the player's damage table and lets the next race start afresh.
 */
#include "client/engine/audio/sound.h"
#include "client/game/items/weapon_table.h"
#include "client/game/items/weapons.h"
#include "client/game/modes/item_death_state.h"
#include "client/game/modes/mode_texts.h"
#include "client/game/online/peer_signals.h"
#include "client/game/track/sound_keys.h"
#include "client/host/log.h"
#include "client/state/lobby.h"

#include <algorithm>
#include <set>

namespace vantorel::itemDeath {

Fight fight;

namespace {

constexpr WeaponDamage modeDamage{.missile = 10, .bomb = 8, .mine = 15, .strike = 8, .monkeyBall = 15};
constexpr float laserDamage = 6;
constexpr float heartHp = 10;
constexpr uint32_t heartInterval = 1500;

constexpr ModeText itemsText{
    {u"Your items: +%.0f HP", u"Je items: +%.0f HP", u"Deine Items: +%.0f HP", u"I tuoi oggetti: +%.0f HP"}};
constexpr ModeText droneHitText{{u"%s's drone hit you (-6 HP)", u"De drone van %s raakte je (-6 HP)",
                                 u"Die Drohne von %s hat dich getroffen (-6 HP)",
                                 u"Il drone di %s ti ha colpito (-6 HP)"}};

/// The player's own values, while the mode's stand in their place.
WeaponDamage savedDamage{};
bool damageSaved = false;

int32_t orDefault(int32_t value, int32_t fallback) {
    return value < 1 ? fallback : value;
}

float damageOf(uint32_t kind) {
    switch (kind) {
    case weaponKind::strike: return modeDamage.strike;
    case weaponKind::missile: return modeDamage.missile;
    case weaponKind::bomb: return modeDamage.bomb;
    case weaponKind::monkeyBall: return modeDamage.monkeyBall;
    case weaponKind::mine: return modeDamage.mine;
    default: return 0;
    }
}

/// Dearer gear is sturdier, and a kart more so than clothes.
float itemHp(int32_t code) {
    constexpr int32_t kartTab = 2, lastClothesTab = 6;
    if (code < 1)
        return 0;
    const ShopRecord* record = std::ranges::find(theWeaponTable->shop, code, &ShopRecord::code);
    const bool known = record != std::end(theWeaponTable->shop);
    const int32_t tab = known ? record->tab : -1;
    const int32_t price = known ? record->qivPrices[0] : -1;
    // Whole-number division with a cap: a kart at 75 Qiv gives 7 and from 100 up 10, clothes at 75
    // give 3 and from 100 up 5. A code that the shop does not hold has tab -1 and gives 0.
    const auto hp = static_cast<float>(tab == kartTab                           ? std::min(price / 10, 10)
                                       : tab > kartTab && tab <= lastClothesTab ? std::min(price / 20, 5)
                                                                                : 0);

    // The size is tested first, so the set stops growing at 64 codes, and each of those is logged
    // once.
    static std::set<int32_t> loggedItems;
    if (loggedItems.size() < 64 && loggedItems.insert(code).second)
        log("item_death: item %d (kind %d, Qiv %d) gives %.0f HP", code, tab, price, hp);
    return hp;
}

float extraHp(int32_t slot) {
    float sum = 0;
    for (const int32_t code : racerAt(slot == me() ? avatarSlot : slot).outfit.codes)
        sum += itemHp(code);
    return std::min(sum, static_cast<float>(orDefault(app().car.maxExtraHp, 40)));
}

void startFight() {
    // The table is copied once until roomFrame() hands it back. raceFrame() overwrites car.damage
    // right after this, so a second copy would keep the mode's values as if they were the
    // player's.
    if (!std::exchange(damageSaved, true))
        savedDamage = app().car.damage;
    fight.raceStarted = true;
    fight.baseHp = static_cast<float>(orDefault(app().car.baseHp, 40));
    // startHp is the ceiling for hearts and respawns, baseHp the one for slow healing: a base of
    // 40 with 12 from items starts at 52.
    for (RacerRecord& racer : racers())
        fight.fighters[slotOf(racer)].startHp = fight.baseHp + (racer.inUse ? extraHp(slotOf(racer)) : 0);
    for (Fighter& fighter : fight.fighters) {
        fighter.downSince = 0;
        fighter.revengeLeft = 0;
        fighter.revengeTarget = 0;
        fighter.revengeNextAt = 0;
    }
    fight.respawnedAt = 0;
    for (RacerRecord& racer : racers()) {
        Fighter& fighter = fight.fighters[slotOf(racer)];
        fighter.slotHp = fighter.startHp;
        racer.alive = racer.inUse;
        racer.knockOuts = 0;
        racer.lastAttacker = nobody;
    }
    localRacer().hitPoints = fight.fighters[me()].startHp;
    fight.lastHealAt = timeGetTime();
    const float fromItems = localRacer().hitPoints - fight.baseHp;
    log("item_death: a race with %.0f HP (%.0f from my items)", localRacer().hitPoints, fromItems);
    if (fromItems > 0)
        say(itemsText(fromItems), 0xff60c0ff);
}

/// Never beyond the base, so a lost item bonus stays lost.
void healSlowly() {
    const CarParameters& car = app().car;
    if (timeGetTime() - fight.lastHealAt <
        static_cast<uint32_t>(orDefault(car.baseHpChargeInterval, 7)) * 1000)
        return;
    fight.lastHealAt = timeGetTime();
    for (int32_t slot = 0; slot < racerSlotCount; ++slot)
        if (float* hp = hitPointsKeptHere(slot); hp && !down(slot) && *hp < fight.baseHp)
            *hp = std::min(*hp + static_cast<float>(orDefault(car.hpPerCharge, 1)), fight.baseHp);
}

void knockOutTheBeaten() {
    // The player's points stay at zero or below until respawn(), so without the down() test each
    // frame would knock the player out again. A bot's are refilled at once below.
    if (localRacer().hitPoints <= 0 && !down(me()) && !localRacer().finished)
        knockOutMine(me());
    for (int32_t slot = 0; slot < racerSlotCount; ++slot) {
        Fighter& fighter = fight.fighters[slot];
        if (myBot(slot) && fighter.slotHp <= 0 && !down(slot) && !racerAt(slot).finished) {
            knockOutMine(slot);
            fighter.slotHp = fighter.startHp;
        }
    }
}

/// Damage that counts as nobody's doing.
void hurt(int32_t slot, float& hitPoints, float damage) {
    hitPoints -= damage;
    // The last blow names the victim as its own attacker, which show() credits to nobody: at 5
    // points a laser's 6 leaves -1 and ends here.
    if (hitPoints <= 0)
        racerAt(slot).lastAttacker = slot;
}

}  // namespace

bool on() {
    return isItemDeath(lobby().room.type);
}

bool down(int32_t slot) {
    return isRacerSlot(slot) && fight.fighters[slot].downSince != 0 && on();
}

float hpOf(int32_t slot) {
    return isRacerSlot(slot) ? fight.fighters[slot].slotHp : 0;
}

bool lowHp(int32_t slot) {
    return on() && myBot(slot) && hpOf(slot) < fight.baseHp / 3;
}

float* hitPointsKeptHere(int32_t slot) {
    return slot == me() ? &localRacer().hitPoints : myBot(slot) ? &fight.fighters[slot].slotHp : nullptr;
}

float shopItemHp(int32_t code) {
    return itemHp(code);
}

float myExtraHp() {
    return extraHp(me());
}

void roomFrame() {
    // The exchange restores the table once, so changes made to it later in the room are kept.
    if (std::exchange(damageSaved, false))
        app().car.damage = savedDamage;
    fight.raceStarted = false;
}

void raceFrame() {
    if (!on() || !app().raceRunning)
        return;
    if (!fight.raceStarted)
        startFight();
    // Once a racer has finished the fight is over. The drone is not switched off here: it may fly only
    // after the local racer has finished, which always sets that flag, so it would never fly; the
    // results end its flight (droneAllowed).
    if (app().racerFinished)
        return;
    for (RacerRecord& racer : racers())
        racer.alive = racer.alive && !racer.finished;
    app().car.damage = modeDamage;
    serveKnockedOut();
    fireRevengeMissiles();
    // Healing runs before the search for the beaten, so a racer at exactly 0 whose charge falls
    // due in this frame is lifted above it and goes on.
    healSlowly();
    knockOutTheBeaten();
}

void hit(uint32_t kind, int32_t attacker, int32_t victim) {
    if (!isRacerSlot(victim) || !on())
        return;
    if (kind == crashKind::laserHit && myBot(victim))
        laserHit(victim, attacker);
    const float damage = damageOf(kind);
    if (damage == 0)
        return;
    // A hit by a team mate or by the victim itself leaves the earlier attacker on record, who can
    // still be credited with the knock-out.
    if (isRacerSlot(attacker) && attacker != victim && !inSameTeam(attacker, victim))
        racerAt(victim).lastAttacker = attacker;
    if (myBot(victim) && !down(victim))
        fight.fighters[victim].slotHp -= damage;
}

bool laserHit(int32_t victim, int32_t attacker) {
    if (!isRacerSlot(victim) || !on())
        return false;
    const RacerRecord& racer = racerAt(victim);
    if (float* hp = hitPointsKeptHere(victim); hp && racer.alive && !racer.finished && !down(victim)) {
        explodeAt(racer.position);
        hurt(victim, *hp, laserDamage);
        // The name lookup needs a valid slot, so an attacker out of range is replaced by the
        // victim.
        if (victim == me())
            say(droneHitText(racerAt(isRacerSlot(attacker) ? attacker : victim).name), modeColour::bad);
    }
    return true;
}

void crashed(float speed, bool withCar) {
    RacerRecord& racer = localRacer();
    // Another car costs 1 at any speed; a wall costs 3 above 25, 2 above 12 and nothing at 12 or
    // slower.
    const float cost = withCar ? 1 : speed > 25 ? 3 : speed > 12 ? 2 : 0;
    // Both kinds of crash share one stamp, and the new crash picks the wait: 1000 ms after the
    // last one that cost points, a car costs a point again but a wall does not.
    const bool tooSoon = timeGetTime() - fight.lastCrashAt < (withCar ? 800u : 1500u);
    if (!on() || !app().mayDrive || down(me()) || racer.finished || cost == 0 || tooSoon)
        return;
    fight.lastCrashAt = timeGetTime();
    hurt(me(), racer.hitPoints, cost);
    logDebug("item_death: %s, -%.0f HP (%.0f left)", withCar ? "hit a vanto" : "hit a wall", cost,
             racer.hitPoints);
}

bool heal(int32_t slot) {
    if (!isRacerSlot(slot) || !on() || down(slot))
        return false;
    Fighter& fighter = fight.fighters[slot];
    if (timeGetTime() - fighter.healedAt < heartInterval)
        return false;
    fighter.healedAt = timeGetTime();
    // Hearts fill up to startHp, the items' share included: 45 of 52 becomes 52, not 55. For a
    // racer whose points another client keeps nothing is written, yet the heart counts as taken.
    if (float* hp = hitPointsKeptHere(slot))
        *hp = std::min(*hp + heartHp, fighter.startHp);
    if (slot == me())
        playPlainSound("WAV/item-shield-apply.wav", shieldUpSoundKey.get());
    return true;
}

}  // namespace vantorel::itemDeath
