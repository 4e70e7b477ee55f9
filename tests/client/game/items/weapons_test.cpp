// Every weapon in the real race frame: fired by the player, and received from a peer.

#include "client/engine/effects/smoke.h"
#include "client/game/hud/race_hud.h"
#include "client/game/items/attacks.h"
#include "client/game/items/bombs.h"
#include "client/game/items/booster_pickups.h"
#include "client/game/items/extra_weapons.h"
#include "client/game/items/item_messages.h"
#include "client/game/items/lightning.h"
#include "client/game/items/missiles.h"
#include "client/game/items/monkey_balls.h"
#include "client/game/items/traps.h"
#include "client/game/items/weapons.h"
#include "client/game/items/word_effects.h"
#include "client/game/shell/mirror.h"
#include "client/game/track/map_loading.h"
#include "client/game/track/pads.h"
#include "support/item_race.h"
#include "support/scene.h"

#include <gtest/gtest.h>

#include <functional>

namespace vantorel::test {
namespace {

using namespace weaponKind;

constexpr int32_t me = 0;
constexpr int32_t rival = 1;
constexpr int32_t other = 2;
// Health that forgetHits restores; the damage checks subtract from it.
constexpr float fullHealth = 40;

// Takes any list whose entries have an active member. The result is a signed count, so counts can
// be subtracted from one another.
template <class Entries>
auto countActive(const Entries& entries) {
    return std::ranges::count_if(entries, [](const auto& entry) { return entry.active; });
}

// The condition is tested before the first frame, so one that already holds costs no frame. It is
// evaluated again for the result and therefore must not change anything.
bool runUntil(const std::function<bool()>& condition, int32_t mostFrames = 300) {
    while (!condition() && mostFrames-- > 0)
        runFrames(1);
    return condition();
}

// lastHit is an index into the hits and is negative while there is none, so it has to be tested
// before the list is read.
int32_t lastHitKind() {
    return theRaceHud->lastHit < 0 ? none : theRaceHud->hits[theRaceHud->lastHit].icon;
}

// The old entries stay in the list; only the index is reset, which is enough for lastHitKind to
// answer none.
void forgetHits() {
    theRaceHud->lastHit = -1;
    localRacer().hitPoints = fullHealth;
}

// Puts the weapon in the player's hand and uses it at once, without running a frame.
void fire(int32_t kind, int32_t target = me) {
    localRacer().firedItem = kind;
    localRacer().target = target;
    useItems();
}

// Hands the attack straight to the message handler, as if a peer had sent it, always with the
// player as the victim.
void receive(int32_t kind, Vec3 point = {}, int32_t attacker = rival) {
    receiveItemAttack(ItemAttack::at(kind, attacker, me, point));
}

/// The rival aims at the player, or at where the player stands.
void attackPlayer(int32_t kind) {
    forgetHits();
    // An earlier hit may have thrown the car aside, so it goes back to its start before the rival
    // is placed relative to the road.
    placePlayer(localRacer().startPlace);
    // Monkey balls start from a rival 300 ahead and 50 to the side; for other weapons the rival
    // stands 900 ahead.
    placeRival(rival, onRoad(kind == monkeyBall ? 300 : 900, kind == monkeyBall ? 50 : 0));
    runFrames(2);
    receive(kind, localRacer().position);
}

class Weapons : public testing::Test {
protected:
    void SetUp() override {
        startItemRace(2);
        // If this fails, the body of the test is not run.
        ASSERT_TRUE(app().raceRunning);
        // The bombs lie in the rear mirror's pass; without its key the mirror stays up.
        installMirror(false);
        app().rearMirror = true;
        // Remembered once the race has started, because attackPlayer returns the car to this place
        // before an attack.
        localRacer().startPlace = thePlayerCar->frame.position;
        forgetHits();
    }
};

TEST_F(Weapons, APeersWeaponHitsThePlayer) {
    // The damages all differ, so the health that is lost tells which one was applied. The piggy
    // bank shares the mine's and the salvo the missile's.
    const WeaponDamage damage =
        app().car.damage = {.missile = 2, .bomb = 3, .mine = 4, .strike = 5, .monkeyBall = 6};
    const PlayerCar& car = *thePlayerCar;
    // Offline a missile's hit goes to no hit list: only online does it go there with the crash report.
    const struct {
        const char* name;
        int32_t kind;
        // The kind expected on the hit list, or none where the loss of health is the only sign of
        // a hit.
        int32_t reportedAs;
        float damage;
        // The further result of the hit, checked one frame after the hit was noticed.
        std::function<bool()> effect;
    } cases[] = {
        {"monkey-ball", monkeyBall, monkeyBall, damage.monkeyBall, [&] { return car.bounceSpeed > 0; }},
        {"strike", strike, strike, damage.strike, [] { return countActive(theLightning->strikes) == 1; }},
        {"weapon-lock", weaponLock, weaponLock, 0, [] { return theLightningHit->weaponsLocked; }},
        {"missile", missile, none, damage.missile,
         [&] { return car.bounceSpeed > 0 && !theLightningHit->weaponsLocked; }},
        {"salvo", salvo, none, damage.missile, [&] { return car.bounceSpeed > 0; }},
        {"bomb", bomb, bomb, damage.bomb, [&] { return car.bounceSpeed > 0; }},
        {"mine", mine, mine, damage.mine, [&] { return car.blownUp; }},
        {"key-inverter", keyInverter, keyInverter, 0, [] { return theKeyInverters->inverted; }},
        {"piggy-bank", piggyBank, piggyBank, damage.mine, [] { return app().coins == 0; }},
    };
    for (const auto& weapon : cases) {
        SCOPED_TRACE(weapon.name);
        // Clears what the previous weapon left on the track, so it cannot hit the player again in
        // this round.
        resetObjects();
        // The missile starts with the weapons locked, because its case expects the hit to lift
        // that lock. The lock is dated now, so it does not simply run out.
        theLightningHit->weaponsLocked = weapon.kind == missile;
        theLightningHit->lockedAt = timeGetTime();
        app().coins = 9;
        attackPlayer(weapon.kind);
        // Both signs are needed: offline, a missile changes only the health, while a weapon lock
        // or a key inverter does no damage and shows only on the hit list.
        ASSERT_TRUE(runUntil([] { return lastHitKind() != none || localRacer().hitPoints < fullHealth; }));
        runFrames(1);
        EXPECT_EQ(lastHitKind(), weapon.reportedAs);
        // Without an entry lastHit is -1, and reading the list with it would be out of range.
        if (weapon.reportedAs != none) {
            EXPECT_EQ(theRaceHud->hits[theRaceHud->lastHit].attacker, rival);
        }
        EXPECT_EQ(localRacer().hitPoints, fullHealth - weapon.damage);
        EXPECT_TRUE(weapon.effect());
        runFrames(6);
        snapshot(std::string("hit-by-") + weapon.name);
    }
}

TEST_F(Weapons, AShieldOrLuckSavesThePlayer) {
    for (const int32_t kind : {strike, weaponLock, missile, bomb, monkeyBall}) {
        SCOPED_TRACE(kind);
        // One hit uses the shield up, so a new one is fired for every weapon. The hit list then
        // shows the shield in place of the weapon.
        fire(shield);
        attackPlayer(kind);
        ASSERT_TRUE(runUntil([] { return lastHitKind() != none; }));
        EXPECT_EQ(lastHitKind(), shield);
        EXPECT_FALSE(localRacer().shielded);
        EXPECT_EQ(localRacer().hitPoints, fullHealth);
    }
    // The last round used monkey balls; any still rolling could disturb the attacks that follow.
    clearMonkeyBalls(*theMonkeyBalls);
    // A chance of 100 makes the dodge certain. No shield is fired from here on, yet the hit list
    // reports one and the health stays full.
    app().car.strikeDodgeChance = app().car.missileLuckChance = 100;
    for (const int32_t kind : {strike, weaponLock, missile}) {
        SCOPED_TRACE(kind);
        attackPlayer(kind);
        ASSERT_TRUE(runUntil([] { return lastHitKind() != none; }));
        EXPECT_EQ(lastHitKind(), shield);
        EXPECT_EQ(localRacer().hitPoints, fullHealth);
    }
    EXPECT_FALSE(theLightningHit->weaponsLocked);
}

TEST_F(Weapons, AStrikeOnThePlayerEndsTheBoostButNotTheLightningsLock) {
    // The lock is set by hand and dated now, so it is still fresh when the strike lands. A strike
    // stops the boost but, unlike a missile, leaves the lock in place.
    theLightningHit->weaponsLocked = true;
    theLightningHit->lockedAt = timeGetTime();
    placeRival(rival, onRoad(900));
    theBooster->running = true;
    receive(strike);
    ASSERT_TRUE(runUntil([] { return lastHitKind() != none; }));
    EXPECT_EQ(lastHitKind(), strike);
    EXPECT_FALSE(theBooster->running);
    EXPECT_TRUE(theLightningHit->weaponsLocked);
}

TEST_F(Weapons, ThePlayersWeaponsActOnceWhereTheyAreFiredOffline) {
    const struct {
        int32_t kind;
        // Counts the list in which the fired weapon shows up; for a salvo that is the missile
        // smoke, which gains two entries.
        std::function<ptrdiff_t()> count;
        ptrdiff_t added = 1;
    } cases[] = {
        {strike, [] { return countActive(theLightning->strikes); }},
        {weaponLock, [] { return countActive(theLightningHit->bolts.strikes); }},
        {missile, [] { return countActive(theMissiles->entries); }},
        {salvo, [] { return countActive(theMissileSmoke->entries); }, 2},
        {bomb, [] { return countActive(theHits->entries); }},
        {monkeyBall, [] { return countActive(theMonkeyBalls->launchers); }},
        {mine, [] { return countActive(theMines->records); }},
        {keyInverter, [] { return countActive(theKeyInverters->traps.records); }},
        {piggyBank, [] { return countActive(thePiggyBanks->records); }},
        {booster, [] { return countActive(theShotMarks->records); }},
    };
    placeRival(rival, onRoad(900));
    for (const auto& weapon : cases) {
        // The difference is compared, not the total, because objects from earlier shots may still
        // be active.
        const ptrdiff_t before = weapon.count();
        fire(weapon.kind, rival);
        EXPECT_EQ(weapon.count() - before, weapon.added) << weapon.kind;
    }
    fire(shield);
    runFrames(8);
    snapshot("all-fired");

    // Waits until the missiles are gone before the hit list is read, so that a late hit on the
    // player would be noticed.
    EXPECT_TRUE(runUntil([] { return countActive(theMissiles->entries) == 0; }));
    EXPECT_EQ(lastHitKind(), none) << "the player's own weapons spare the player";

    // The mark left by the fired booster works for its owner too: driving onto it starts the boost
    // and uses it up.
    placePlayer(theShotMarks->records[0].point);
    runFrames(2);
    EXPECT_TRUE(theBooster->running);
    EXPECT_EQ(countActive(theShotMarks->records), 0);
}

TEST_F(Weapons, ThePlayersOwnTrapCatchesItButGoesToNoHitList) {
    const Vec3 here = thePlayerCar->frame.position;
    PlayerCar& car = *thePlayerCar;
    // Cleared beforehand, so the flags checked below come from this trap.
    car.trapped = car.ownTrapHit = false;
    theKeyInverters->inverted = false;
    // Thrower and place are both the player's, so the next draw catches the car in its own trap.
    // The keys are inverted and the trap is used up, but no hit is listed.
    throwMark(theKeyInverters->traps.marks(), me, me, here);
    drawKeyInverters(*theKeyInverters);
    EXPECT_TRUE(car.ownTrapHit);
    EXPECT_TRUE(theKeyInverters->inverted);
    EXPECT_EQ(lastHitKind(), none);
    EXPECT_EQ(countActive(theKeyInverters->traps.records), 0);

    // The mine's flag is written with the byte after it.
    car.blownUp = false;
    // This mine is the rival's, so it does reach the hit list. ownTrapHit is still true from the
    // trap above, and the check sees it turn false.
    throwMark(theMines->marks(), rival, rival, here);
    drawMines(*theMines);
    EXPECT_TRUE(car.blownUp);
    EXPECT_FALSE(car.ownTrapHit);
    EXPECT_EQ(lastHitKind(), mine);
}

TEST_F(Weapons, StrikesNeverRunOut) {
    for (int32_t round = 0; round < 2; ++round) {
        // Twelve shots of each kind meet ten places. The lists fill up and the surplus is dropped.
        // The second round shows that the places can be used again once the strikes have ended.
        for (int32_t shot = 0; shot < 12; ++shot) {
            fire(strike, rival);
            fire(weaponLock, rival);
        }
        EXPECT_EQ(countActive(theLightning->strikes), 10);
        EXPECT_EQ(countActive(theLightningHit->bolts.strikes), 10);
        runFrames(30);
        EXPECT_EQ(countActive(theLightning->strikes) + countActive(theLightningHit->bolts.strikes), 0);
    }
}

TEST_F(Weapons, AStrikeThatMissesNotesItsSlotButLeavesItFree) {
    // Makes the rival's dodge certain, so both kinds of strike miss.
    app().car.strikeDodgeChance = 100;
    for (const int32_t kind : {strike, weaponLock}) {
        SCOPED_TRACE(kind);
        fire(kind, rival);
        // Slot 0 records who fired at whom although the strike never becomes active, so the next
        // strike can take the same slot.
        const Strike& noted = (kind == strike ? theLightning->strikes : theLightningHit->bolts.strikes)[0];
        EXPECT_FALSE(noted.active);
        EXPECT_EQ(noted.victim, rival);
        EXPECT_EQ(noted.attacker, me);
    }
}

TEST_F(Weapons, MissilesWarnThePlayerAndArriveAtAnyFrameRate) {
    // At this distance the warning should report about 2000 as soon as the missile appears.
    placeRival(rival, onRoad(2000));
    // Larger steps move the missile further per update. It must still hit and not jump past the
    // player, whatever the step.
    for (const float step : {1.0f, 2.0f, 5.0f}) {
        forgetHits();
        receive(missile);
        app().frameStep = step;
        guidedMissiles(*theMissiles);
        EXPECT_EQ(app().incomingMissiles, 1);
        EXPECT_NEAR(app().nearestMissile, 2000, 20);
        // The loop has no limit of its own: it ends when the missile goes inactive, on its hit.
        while (theMissiles->entries[0].active)
            guidedMissiles(*theMissiles);
        EXPECT_EQ(localRacer().hitPoints, fullHealth - app().car.damage.missile) << step;
    }
    // An update with no missile left takes the warning back.
    guidedMissiles(*theMissiles);
    EXPECT_FALSE(app().missileIncoming);
}

TEST_F(Weapons, WhatLiesOnTheRoadExpires) {
    receive(bomb, onRoad(420, -260) + Vec3{0, 20, 0});
    receive(mine, onRoad(330, -120));
    receive(keyInverter, onRoad(330, 130));
    receive(piggyBank, onRoad(450, 300));
    receive(booster, onRoad(700));
    receive(bomb, onRoad(800, 300) + Vec3{0, 20, 0});
    // The second bomb received is in entry 1; marking it friendly puts both kinds in the picture.
    theHits->entries[1].friendly = true;
    addObject(*theMonkeyBalls, hostileBall, onRoad(300, 380), {}, rival, 0);
    runFrames(39);
    Missile& passing = theMissiles->entries[addMarkMissile(*theMissiles, me, rival)];
    passing.position = onRoad(20, 150) + Vec3{0, 90, 0};
    runFrames(1);
    snapshot("on-the-road");

    // Ages the road objects by a whole stretch in a single frame, since their life is counted in
    // frame steps.
    const auto ageBy = [](float steps) {
        app().frameStep = steps;
        runFrames(1);
    };
    // At a step of 1 a frame, the 40 frames so far and these 381 make 421. That is past the key
    // inverter's life but not past that of the mine or the piggy bank.
    ageBy(420 - 39);
    EXPECT_EQ(countActive(theKeyInverters->traps.records), 0);
    EXPECT_EQ(countActive(theMines->records) + countActive(thePiggyBanks->records), 2);
    // Brings the total to about 601, which ends the mine and the piggy bank. The 300 after that
    // take it to about 901 and end the booster pickup.
    ageBy(180);
    EXPECT_EQ(countActive(theMines->records) + countActive(thePiggyBanks->records), 0);
    EXPECT_EQ(countActive(theShotMarks->records), 1);
    ageBy(300);
    EXPECT_EQ(countActive(theShotMarks->records), 0);

    // Bombs do not age with the frame steps: both still lie there, and they go once the clock has
    // moved on by 10000 ms.
    EXPECT_EQ(countActive(theHits->entries), 2);
    advanceClock(10000);
    runFrames(1);
    EXPECT_EQ(countActive(theHits->entries), 0);
}

TEST_F(Weapons, APickupWithinReachGivesItsBoostOnceWhateverTheHeightBelow300) {
    struct Case {
        float above;
        bool armed;
        bool taken;
        bool boosts;
    };
    // At 250 above the car an armed pickup is taken and boosts; at 300 it is out of reach. One
    // that is not armed is taken as well, but gives no boost.
    for (const Case& pickup :
         {Case{250, true, true, true}, Case{300, true, false, false}, Case{0, false, true, false}}) {
        clearPickups(*theShotMarks);
        // Both flags are cleared, so a boost from the case before cannot pass for a new one.
        theBooster->running = theShotMarks->boosting = false;
        addPickup(*theShotMarks, rival, 0, thePlayerCar->frame.position + Vec3{100, pickup.above, 0});
        theShotMarks->records[0].armed = pickup.armed;
        drawPickups(*theShotMarks);
        EXPECT_EQ(theShotMarks->records[0].active, !pickup.taken) << pickup.above;
        EXPECT_EQ(theBooster->running && theShotMarks->boosting, pickup.boosts) << pickup.above;
    }
}

TEST_F(Weapons, MonkeyBallsBounceAlongTheRoadAndKeepTheirShape) {
    placeRival(rival, onRoad(1500, 200));
    runFrames(2);
    receive(monkeyBall);
    runFrames(1);
    const MonkeyBall& ball = theMonkeyBalls->entries[0];
    // Steps the physics 399 times without drawing. The ball must still be active after that, and
    // the single step further down ends it.
    for (int32_t step = 1; step < 400; ++step) {
        monkeyBallPhysics(*theMonkeyBalls);
        // The centre has to stay between 35 and 225 above the rival's height, which rules out both
        // sinking and flying off.
        ASSERT_NEAR(ball.centre.y - racerAt(rival).position.y, 130, 95) << "it bounces, and never sinks in";
    }
    ASSERT_TRUE(ball.active);
    // Two neighbouring corners remain about 100 apart, so the bouncing has not stretched the ball.
    EXPECT_NEAR(distance(ball.corners[0], ball.corners[1]), 100, 5);
    EXPECT_GT(distance(ball.centre, racerAt(rival).position), 200);
    monkeyBallPhysics(*theMonkeyBalls);
    EXPECT_FALSE(ball.active);

    // More than a second passes in each round, so a further ball may drop. Five rounds yield
    // three, which with the one already ended makes four.
    for (int32_t second = 0; second < 5; ++second) {
        advanceClock(1001);
        monkeyBalls(*theMonkeyBalls);
    }
    EXPECT_EQ(countActive(theMonkeyBalls->entries), 3) << "four in all";

    // Every launch takes the look that the latest launcher start chose.
    clearMonkeyBalls(*theMonkeyBalls);
    addNotice(*theMonkeyBalls, rival, 0);
    addNotice(*theMonkeyBalls, me, 0);
    advanceClock(1001);
    monkeyBalls(*theMonkeyBalls);
    EXPECT_EQ(countActive(theMonkeyBalls->entries), 2);
    for (const MonkeyBall& dropped : theMonkeyBalls->entries)
        EXPECT_TRUE(!dropped.active || dropped.model == &theMonkeyBalls->meshes[friendlyBall]);
}

TEST_F(Weapons, TeamMatesAreSpared) {
    app().rules.teamRace = true;
    // The rival shares the player's team and the third racer is the one opponent, so nothing the
    // rival sends may hurt the player.
    localRacer().team = racerAt(rival).team = 0;
    racerAt(other).team = 1;
    for (const int32_t kind : {bomb, mine, keyInverter, piggyBank, cloud, salvo, monkeyBall})
        attackPlayer(kind);
    // The rival's salvo sends one missile here, aimed at the racer of the other team.
    EXPECT_EQ(countActive(theMissiles->entries), 1);
    EXPECT_EQ(theMissiles->entries[0].target, other);
    runFrames(60);
    EXPECT_EQ(lastHitKind(), none);
    // The mine still lies there, because the spared player did not set it off.
    EXPECT_EQ(countActive(theMines->records), 1);
}

TEST_F(Weapons, ACloudFogsTheTrackUntilThreeSecondsAfterTheLast) {
    const auto fogEnd = [] {
        uint32_t bits = 0;
        // Direct3D hands the fog end back as raw 32 bits, so they are reinterpreted as a float and
        // not converted.
        theDevice->GetRenderState(D3DRS_FOGEND, &bits);
        return std::bit_cast<float>(bits);
    };
    const float clearEnd = fogEnd();
    fire(cloud);
    runFrames(1);
    // The player's own cloud leaves the player's view clear.
    EXPECT_EQ(fogEnd(), clearEnd);

    for (int32_t clouds = 0; clouds < 2; ++clouds) {
        receive(cloud);
        // The second cloud comes 2000 ms after the first. At 4000 ms the fog is still up, since
        // the time counts from the latest cloud; another 1000 ms completes its three seconds.
        advanceClock(2000);
        runFrames(1);
        EXPECT_EQ(fogEnd(), 800);
    }
    EXPECT_GT(snapshot("cloud").at(512, 600).r, 180);
    advanceClock(1000);
    runFrames(1);
    EXPECT_EQ(fogEnd(), clearEnd);

    EXPECT_EQ(veilAlpha(2900), 89u);
    EXPECT_EQ(veilAlpha(350), 112u);
    // A negative time gives no veil at all.
    EXPECT_EQ(veilAlpha(-5), 0u);

    // A cloud still up when the next map is set up hands back the last track's fog there.
    receive(cloud);
    runFrames(1);
    ASSERT_EQ(fogEnd(), 800);
    resetObjects();
    EXPECT_EQ(fogEnd(), clearEnd);
    // Moves past the old cloud's three seconds, with 1234 standing for a fog end that the new map
    // has set. The expired cloud must not overwrite it.
    advanceClock(3500);
    theDevice->SetRenderState(D3DRS_FOGEND, 1234.0f);
    runFrames(1);
    EXPECT_EQ(fogEnd(), 1234);
}

TEST_F(Weapons, APiggyBanksCoinsArriveOnce) {
    fire(piggyBank);
    app().coins = 1;
    const ItemAttack transfer{weaponKind::piggyCoins, rival, me, {7, 0x1000123}};
    receiveItemAttack(transfer);
    // The same message arrives a second time and is ignored, so 1 coin and 7 make 8, not 15. The
    // piggy bank that was fired is gone as well.
    receiveItemAttack(transfer);
    EXPECT_EQ(app().coins, 8);
    EXPECT_EQ(countActive(thePiggyBanks->records), 0);
}

TEST_F(Weapons, CrashReportsShowAndBadMessagesAreDropped) {
    constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
    // Each message has one thing out of range: the attacker, the victim, the kind, a point that is
    // not a number or far too distant, or the amount of coins.
    for (const ItemAttack& attack :
         {ItemAttack{missile, 8, me}, ItemAttack{missile, rival, -1}, ItemAttack{101, rival, me},
          ItemAttack::at(bomb, rival, me, {notANumber, 0, 0}), ItemAttack::at(bomb, rival, me, {0, 3e30f, 0}),
          ItemAttack{weaponKind::piggyCoins, rival, me, {0xffffffff, 1}}})
        receiveItemAttack(attack);
    // A sound message is dropped too while the player's map is not loaded.
    localRacer().mapLoaded = false;
    receive(missile);
    localRacer().mapLoaded = true;
    // Reports name the attacker first and the victim second. These three fail on a racer number or
    // on the kind.
    receiveCrashReport(missile, me, 8);
    receiveCrashReport(missile, -1, rival);
    receiveCrashReport(crashKind::unreported, me, rival);
    EXPECT_EQ(countActive(theMissiles->entries) + countActive(theHits->entries) +
                  countActive(theItemMessages->entries),
              0);
    EXPECT_EQ(app().coins, 0);
    EXPECT_EQ(lastHitKind(), none);

    // Two valid reports in a row: the later one is the last hit, and a single item message is
    // showing.
    receiveCrashReport(missile, me, rival);
    receiveCrashReport(mine, other, rival);
    EXPECT_EQ(lastHitKind(), mine);
    EXPECT_EQ(countActive(theItemMessages->entries), 1);
    runFrames(5);
    snapshot("item-message");
    EXPECT_TRUE(runUntil([] { return countActive(theItemMessages->entries) == 0; }, 70));

    localRacer().alive = true;
    // Two laser hits together take 20 of energy, from 30 to 10, and 20 of health.
    localRacer().energy = 30;
    receiveCrashReport(crashKind::laserHit, rival, me);
    receiveCrashReport(crashKind::laserHit, rival, me);
    EXPECT_EQ(localRacer().energy, 10);
    EXPECT_EQ(localRacer().hitPoints, fullHealth - 20);
    // A knock-out report marks the victim as no longer alive and credits the attacker, here the
    // player.
    receiveCrashReport(crashKind::knockOut, me, rival);
    EXPECT_FALSE(racerAt(rival).alive);
    EXPECT_EQ(localRacer().knockOuts, 1);
}

}  // namespace
}  // namespace vantorel::test
