/*
 * Takes a racer from the knock-out through the wreck to the respawn and the revenge, and scores
 * the race by points at its end. Knock-outs decided here enter through knockOutMine(), which tells
 * the peers, and reported ones through knockedOut(); both go on to show(), which stamps downSince
 * and credits the attacker. serveKnockedOut() watches that stamp and respawns the racer, after
 * which revenge() loads the missiles that fireRevengeMissiles() launches one by one. scorePlaces()
 * turns the credited knock-outs into final places.
 */
#include "client/game/items/missiles.h"
#include "client/game/items/weapons.h"
#include "client/game/modes/item_death_state.h"
#include "client/game/modes/mode_texts.h"
#include "client/game/modes/wrecks.h"
#include "client/game/online/peer_signals.h"
#include "client/game/track/object_pools.h"
#include "client/host/log.h"
#include "client/platform/window/user32.h"
#include "client/state/player_car.h"

#include <algorithm>

namespace vantorel::itemDeath {
namespace {

constexpr uint32_t respawnDelay = 2000;
constexpr int32_t revengeMissiles = 3;
// coinsSpilled() gets its count from a peer, and this bounds the loop in spill().
constexpr uint32_t mostSpilledCoins = 16;

constexpr ModeText blewUpText{{u"%s blew up!", u"%s ontplofte!", u"%s ist explodiert!", u"%s e' esploso!"}};
constexpr ModeText knockOutText{
    {u"%s knocked out %s!", u"%s schakelde %s uit!", u"%s hat %s ausgeschaltet!", u"%s ha eliminato %s!"}};
constexpr ModeText leaderOutText{{u"%s knocked out the leader %s! (x2)", u"%s schakelde leider %s uit! (x2)",
                                  u"%s hat den Fuehrenden %s ausgeschaltet! (x2)",
                                  u"%s ha eliminato il primo %s! (x2)"}};
constexpr ModeText revengeText{{u"Revenge: 3 missiles at %s!", u"Wraak: 3 raketten op %s!",
                                u"Rache: 3 Raketen auf %s!", u"Vendetta: 3 missili su %s!"}};
constexpr ModeText bonusText{{u"Knock-outs: %u (+%u Rovir)", u"Uitgeschakeld: %u (+%u Rovir)",
                              u"Ausgeschaltet: %u (+%u Rovir)", u"Eliminati: %u (+%u Rovir)"}};
constexpr ModeText pointsText{{u"%d. %s: %d points (%d for the place, %u knock-outs)",
                               u"%d. %s: %d punten (%d voor de plaats, %u uitgeschakeld)",
                               u"%d. %s: %d Punkte (%d fuer den Platz, %u ausgeschaltet)",
                               u"%d. %s: %d punti (%d per il posto, %u eliminati)"}};

bool isRacing(int32_t slot) {
    return isRacerSlot(slot) && racerAt(slot).inUse && !racerAt(slot).finished;
}

int32_t targetOrLeader(int32_t slot, int32_t wanted) {
    // A target that is the racer itself, out of range or finished gives way to the leader among
    // the others, which may be nobody.
    return wanted != slot && isRacing(wanted) ? wanted : leader(slot);
}

void show(int32_t victim, int32_t attacker) {
    blowUp(victim);
    const int32_t lead = leader();
    racerAt(victim).alive = false;
    // 0 means up, so the lowest bit is set to keep a stamp from being 0.
    fight.fighters[victim].downSince = timeGetTime() | 1;

    const uint32_t colour = attacker == me() ? modeColour::good
                            : victim == me() ? modeColour::bad
                                             : 0xffffff00;
    // A racer's own doing or an unknown attacker scores for no one, and the test keeps a bad slot
    // from reaching racerAt() below.
    if (attacker == victim || !isRacerSlot(attacker))
        return say(blewUpText(racerAt(victim).name), colour);
    const bool wasLeading = victim == lead;
    racerAt(attacker).knockOuts += wasLeading ? 2 : 1;
    say((wasLeading ? leaderOutText : knockOutText)(racerAt(attacker).name, racerAt(victim).name), colour);
}

/// A ring of coins that hang just above the road.
void spill(Vec3 centre, uint32_t count) {
    // With 0 coins the loop body, and so the division by the count, is not reached; 3 coins lie
    // 120 degrees apart.
    for (uint32_t i = 0; i < std::min(count, mostSpilledCoins); ++i) {
        const float angle = static_cast<float>(i) * 2 * pi / static_cast<float>(count);
        const Vec3 outwards{std::cos(angle), 0, std::sin(angle)};
        dropCoin(*theCoins, centre + outwards * 90 + Vec3{0, 20, 0}, outwards * 0.225f);
    }
}

/// Answers the coins that fall out of it.
uint32_t stopMyCar() {
    app().mayDrive = false;
    thePlayerCar->speed = 0;
    // The purse is emptied, but at most 12 coins fall: with 20, all 20 are lost and 12 are
    // spilled.
    return static_cast<uint32_t>(std::clamp(std::exchange(app().coins, 0), 0, 12));
}

void respawn(int32_t slot) {
    Fighter& fighter = fight.fighters[slot];
    fighter.downSince = 0;
    racerAt(slot).alive = true;
    if (float* hp = hitPointsKeptHere(slot))
        *hp = fighter.startHp;
    // Bots take their revenge at once; the player gets the stamp that opens the offer for
    // serveRevengeKey().
    if (myBot(slot)) {
        revenge(slot);
    } else if (slot == me()) {
        if (!app().racerFinished && !localRacer().finished)
            app().mayDrive = true;
        raiseShield();
        fight.respawnedAt = timeGetTime();
        GetAsyncKeyState('R');  // An earlier press is no wish for revenge.
    }
}

struct Score {
    RacerRecord* racer;
    int32_t place;
    int32_t placePoints;

    int32_t points() const { return racer->knockOuts * 8 + placePoints; }
    // Points decide, then the better place: a seventh with 4 knock-outs has 32 + 3 = 35 and loses
    // the tie to a winner with none. Nothing beats its equal, which the sort needs of its order.
    bool beats(const Score& other) const {
        return std::pair(points(), -place) > std::pair(other.points(), -other.place);
    }
};

}  // namespace

int32_t leader(int32_t except) {
    int32_t found = nobody;
    // Knocked-out racers still count, because isRacing() does not look at alive; on equal progress
    // the lower slot stays.
    for (int32_t slot = 0; slot < racerSlotCount; ++slot)
        if (slot != except && isRacing(slot) &&
            (found == nobody || racerAt(slot).progressKey > racerAt(found).progressKey))
            found = slot;
    return found;
}

int32_t revengeTargetOf(int32_t slot) {
    return targetOrLeader(slot, racerAt(slot).lastAttacker);
}

void knockOutMine(int32_t slot) {
    const RacerRecord& racer = racerAt(slot);
    // Without a known attacker the racer's own slot stands in, so the report, show() and the log
    // get a valid one.
    const int32_t attacker = isRacerSlot(racer.lastAttacker) ? racer.lastAttacker : slot;
    if (app().netMode)
        sendCrashReport(gameClient(), crashKind::knockOut, attacker, slot);
    show(slot, attacker);
    log("item_death: %s knocked out by %s", racer.name.c_str(), racerAt(attacker).name.c_str());

    const uint32_t coins = slot == me() ? stopMyCar() : 3;
    spill(racer.position, coins);
    if (coins > 0 && app().netMode) {
        ItemAttack attack = ItemAttack::at(weaponKind::coinSpill, slot, slot, racer.position);
        attack.values[3] = coins;
        sendItemAttack(gameClient(), attack);
    }
}

bool knockedOut(int32_t victim, int32_t attacker) {
    if (!isRacerSlot(victim) || !on())
        return false;
    show(victim, attacker);
    return true;
}

void coinsSpilled(int32_t slot, Vec3 point, uint32_t count) {
    // This client has spilled its own racers' coins already.
    if (on() && slot != me() && !myBot(slot))
        spill(point, count);
}

void serveKnockedOut() {
    // Peers' racers are brought back here too, by this client's clock. A knock-out at 5000 is
    // stamped 5001 and ends at 7000, when 7001 - 5001 reaches the delay of 2000.
    for (int32_t slot = 0; slot < racerSlotCount; ++slot) {
        const uint32_t downSince = fight.fighters[slot].downSince;
        // The stamp has its lowest bit set: in its own even millisecond, now - downSince would wrap round.
        if (downSince != 0 && (timeGetTime() | 1) - downSince < respawnDelay)
            wreck(slot, downSince);
        else if (downSince != 0)
            respawn(slot);
    }
}

void revenge(int32_t slot) {
    const int32_t target = revengeTargetOf(slot);
    if (target == nobody)
        return;
    Fighter& fighter = fight.fighters[slot];
    fighter.revengeLeft = revengeMissiles;
    fighter.revengeTarget = target;
    // With the gap of 350 between shots, the three missiles leave after 500, 850 and 1200 ms at
    // the earliest.
    fighter.revengeNextAt = timeGetTime() + 500;
    if (slot == me())
        say(revengeText(racerAt(target).name), modeColour::good);
}

void fireRevengeMissiles() {
    for (int32_t slot = 0; slot < racerSlotCount; ++slot) {
        Fighter& fighter = fight.fighters[slot];
        // Read as signed, the difference still tells early from late when the clock wraps round
        // between the two times.
        const bool due = static_cast<int32_t>(timeGetTime() - fighter.revengeNextAt) >= 0;
        if (fighter.revengeLeft == 0 || !due || racerAt(slot).finished)
            continue;
        // The missile is counted off before a target is sought, so with nobody left to aim at the
        // volley still runs out.
        --fighter.revengeLeft;
        fighter.revengeNextAt = timeGetTime() + 350;
        fighter.revengeTarget = targetOrLeader(slot, fighter.revengeTarget);
        if (fighter.revengeTarget == nobody)
            continue;
        launchMissile(slot, fighter.revengeTarget);
        if (app().netMode)
            sendItemAttack(gameClient(), {weaponKind::missile, slot, fighter.revengeTarget});
    }
}

void knockOutBonus() {
    RacerRecord& racer = localRacer();
    if (racer.knockOuts <= 0)
        return;
    // A leader's knock-out counts as 2 here as well; a count of 3 gives 15, and 40 or more gives
    // 200.
    const int32_t bonus = std::min(racer.knockOuts, 40) * 5;
    racer.earnedMoney += bonus;
    say(bonusText(racer.knockOuts, bonus), modeColour::good);
}

void scorePlaces() {
    constexpr int32_t pointsByPlace[racerSlotCount] = {35, 23, 17, 12, 8, 5, 3, 1};
    if (!on())
        return;
    std::vector<Score> scores;
    // The clamp keeps the table index in range: a place of 0 is read as 1.
    for (RacerRecord& racer : racers())
        if (const int32_t place = std::clamp(racer.place, 1, racerSlotCount); racer.inUse)
            scores.push_back({&racer, place, pointsByPlace[place - 1]});
    std::ranges::stable_sort(scores, &Score::beats);

    for (const Score& score : scores) {
        RacerRecord& racer = *score.racer;
        // Counting the scores that beat this one gives racers with equal points and equal place
        // the same final place, whatever order the sort left them in.
        racer.finalPlace = 1 + static_cast<int32_t>(std::ranges::count_if(
                                   scores, [&](const Score& other) { return other.beats(score); }));
        say(pointsText(racer.finalPlace, racer.name, score.points(), score.placePoints, racer.knockOuts),
            slotOf(racer) == me() ? modeColour::good : chatColour::plain);
        log("item_death: %d. slot %u %d points (finished %d., %u knock-outs)", racer.finalPlace,
            static_cast<uint32_t>(slotOf(racer)), score.points(), score.place,
            static_cast<uint32_t>(racer.knockOuts));
    }
}

}  // namespace vantorel::itemDeath
