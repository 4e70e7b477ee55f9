// What items and Piggy Banks do to a bot that this client drives, in the real race frame.

#include "client/game/bots/bot_hits.h"
#include "client/game/bots/bots.h"
#include "client/game/bots/drive.h"
#include "client/game/hud/race_hud.h"
#include "client/game/items/extra_weapons.h"
#include "client/game/items/traps.h"
#include "client/game/items/weapons.h"
#include "client/host/arena.h"
#include "client/host/patches.h"
#include "client/host/system.h"
#include "support/client.h"
#include "support/item_race.h"

#include <gtest/gtest.h>

namespace vantorel::test {
namespace {

using namespace weaponKind;

constexpr int32_t me = 0;
constexpr int32_t bot = 1;
// This slot is missing from the bot table, so it can attack but its own hits are not answered for
// here.
constexpr int32_t person = 2;

// Sets up an item race in which this client, as room master, drives the bot in slot 1. The tests
// either call itemHit directly or place things on the road and run a frame, then read the bot's
// drive and the newest entry of the hit list.
class BotHits : public testing::Test {
protected:
    void SetUp() override {
        startItemRace(2);
        localRacer().roomMaster = true;
        const uint8_t table[] = {1, bot, 0, 0xe9, 0x03, 1};
        bots::updateBotTable(table);
        bots::race.started = true;
        drive().started = true;
        drive().slot = bot;
        drive().position = onRoad(2400);
        // Without luck the outcome of a hit is fixed; the test about dodging raises both chances
        // to 100.
        app().car.strikeDodgeChance = app().car.missileLuckChance = 0;
        // No hit is listed yet. lastHit() uses this as an index, so it may be called only after a
        // hit has been entered.
        theRaceHud->lastHit = -1;
    }
    void TearDown() override {
        const uint8_t none[] = {0};
        bots::updateBotTable(none);
        // Bots and drives are global, so a stun or a shield left here would carry over into the
        // next test.
        bots::race = {};
        localRacer().roomMaster = false;
    }

    static bots::Drive& drive() { return bots::race.drives[bot]; }
    static const HitListEntry& lastHit() { return theRaceHud->hits[theRaceHud->lastHit]; }
    /// Ready to be hit again, at speed and boosted.
    static void recover() {
        // Steps just past the end of the stun and never moves the clock back. A bot still stunned
        // would swallow the next hit.
        freezeClock(std::max(timeGetTime(), drive().stunnedUntil) + 1);
        drive().speed = 100;
        // Gives the hit a running boost to end; the rows test expects this to drop to zero.
        drive().boostUntil = timeGetTime() + 5000;
        drive().weaponsBlockedUntil = 0;
        drive().shield = false;
    }
};

TEST_F(BotHits, EachItemStunsSpinsOrStopsTheBotAsItsRowSays) {
    // Speeds are what is left of the 100 that recover() sets. Each row that stops the bot leaves
    // zero, the others 40 or 50.
    const struct {
        int32_t kind;
        uint32_t stunMs;
        bool stopped;
        float spin;
        float speed;
    } rows[] = {
        {strike, 1500, true, 0, 0},     {missile, 2000, true, 6.3f, 0},       {bomb, 1200, true, 3.1f, 0},
        {4, 800, false, 0, 50},         {monkeyBall, 1500, true, 4, 0},       {salvo, 800, false, 0, 50},
        {mine, 700, false, 6.3f, 40},   {keyInverter, 2000, false, 1.5f, 40}, {weaponLock, 1500, true, 0, 0},
        {piggyBank, 800, false, 0, 50},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        recover();
        // The clock stands still, so the end of the stun can be compared exactly: a bomb at 10,000
        // gives 11,200.
        const uint32_t now = timeGetTime();
        EXPECT_TRUE(bots::itemHit(bot, row.kind, person));
        EXPECT_EQ(drive().stunnedUntil, now + row.stunMs);
        EXPECT_EQ(drive().stopped, row.stopped);
        EXPECT_FLOAT_EQ(drive().spin, row.spin);
        EXPECT_FLOAT_EQ(drive().speed, row.speed);
        EXPECT_EQ(drive().boostUntil, 0u);
        // Only the weapon lock also keeps the bot from using weapons, for five seconds, which
        // outlasts its stun of 1.5.
        EXPECT_EQ(drive().weaponsBlockedUntil, row.kind == weaponLock ? now + 5000 : 0u);
        EXPECT_EQ(lastHit().icon, row.kind);
        EXPECT_EQ(lastHit().attacker, person);
        EXPECT_EQ(lastHit().victim, bot);
    }
}

TEST_F(BotHits, AStunnedBotTakesNoSecondHitAndOnlyDrivenBotsAnswer) {
    recover();
    ASSERT_TRUE(bots::itemHit(bot, bomb, person));
    const uint32_t stunnedUntil = drive().stunnedUntil;
    // The last millisecond of the stun still protects the bot. The missile is reported as handled,
    // but the bomb's stun and its spin of 3.1 remain.
    freezeClock(stunnedUntil - 1);
    EXPECT_TRUE(bots::itemHit(bot, missile, person));
    EXPECT_EQ(drive().stunnedUntil, stunnedUntil);
    EXPECT_FLOAT_EQ(drive().spin, 3.1f);

    EXPECT_FALSE(bots::itemHit(person, bomb, bot));
    EXPECT_FALSE(bots::itemHit(me, bomb, bot));
    // Bots are driven by the room master alone, so without that role the same hit is refused and
    // the speed stays at 100.
    localRacer().roomMaster = false;
    recover();
    EXPECT_FALSE(bots::itemHit(bot, bomb, person));
    EXPECT_EQ(drive().speed, 100);
}

TEST_F(BotHits, TheShieldStopsWhatFliesAndLuckDodgesStrikesAndMissiles) {
    recover();
    drive().shield = true;
    // A mine does not fly: it goes through the shield, slows the bot to 40 and leaves the shield
    // in place.
    bots::itemHit(bot, mine, person);
    EXPECT_TRUE(drive().shield);
    EXPECT_FLOAT_EQ(drive().speed, 40);

    recover();
    drive().shield = true;
    bots::itemHit(bot, missile, person);
    // Stopping the missile uses the shield up, and the hit list shows the shield instead of the
    // missile.
    EXPECT_FALSE(drive().shield);
    EXPECT_FLOAT_EQ(drive().speed, 100);
    EXPECT_EQ(lastHit().icon, shield);

    app().car.strikeDodgeChance = app().car.missileLuckChance = 100;
    for (const int32_t kind : {strike, weaponLock, missile}) {
        SCOPED_TRACE(kind);
        recover();
        bots::itemHit(bot, kind, person);
        EXPECT_FLOAT_EQ(drive().speed, 100);
        // For the weapon lock, dodging also means that no block on weapons begins.
        EXPECT_EQ(drive().weaponsBlockedUntil, 0u);
        EXPECT_EQ(lastHit().icon, shield);
    }
    recover();
    // Luck does not help against a bomb, even at 100.
    bots::itemHit(bot, bomb, person);
    EXPECT_FLOAT_EQ(drive().speed, 0);
}

TEST_F(BotHits, ABotThatTouchesABankLosesItsCoinsToTheOwnerAndOnlyThatBankGoes) {
    ASSERT_TRUE(piggyBanksTakeCoins());
    addMarkPiggyBanks(*thePiggyBanks, me, me, drive().position + Vec3{20, 0, 0});
    // Far enough away not to be touched, so it must outlive the first bank.
    addMarkPiggyBanks(*thePiggyBanks, me, me, drive().position + Vec3{600, 0, 0});
    drive().coins = 5;
    app().coins = 1;
    runFrames(1);
    EXPECT_EQ(drive().coins, 0);
    // The owner's one coin and the bot's five.
    EXPECT_EQ(app().coins, 6);
    EXPECT_FALSE(thePiggyBanks->records[0].active);
    EXPECT_TRUE(thePiggyBanks->records[1].active);
    EXPECT_EQ(lastHit().icon, piggyBank);
    EXPECT_EQ(lastHit().victim, bot);
}

TEST_F(BotHits, WithTheShippedBankCodeABotStillLosesItsCoinsToTheOwner) {
    constexpr Address hitCall = 0x4fa9c6;
    // Keeps the five bytes at the call, which are replaced for a single frame and put back before
    // the checks, so the other tests run with the edited call again.
    Bytes edited(arena.base + hitCall, arena.base + hitCall + 5);
    ASSERT_TRUE(write(hitCall, hex("e805b40200")));
    addMarkPiggyBanks(*thePiggyBanks, me, me, drive().position);
    drive().coins = 5;
    app().coins = 1;
    runFrames(1);
    write(hitCall, edited);
    EXPECT_EQ(drive().coins, 0);
    EXPECT_EQ(app().coins, 6);
    EXPECT_EQ(lastHit().icon, piggyBank);
    EXPECT_FALSE(thePiggyBanks->records[0].active);
}

TEST_F(BotHits, ABankInItsLastFrameIsLeftToThePlayersCar) {
    const Vec3 point = thePlayerCar->frame.position;
    addMarkPiggyBanks(*thePiggyBanks, person, person, point);
    // Bot and player share one point, and at this age the bank takes the player's three coins and
    // lists the player as the victim, not the bot.
    thePiggyBanks->records[0].age = 600;
    drive().position = point;
    app().coins = 3;
    runFrames(1);
    EXPECT_EQ(app().coins, 0);
    EXPECT_EQ(lastHit().victim, me);
}

TEST_F(BotHits, ABotRequestWithoutAGameConnectionIsNotSent) {
    EXPECT_FALSE(bots::requestBot(5, true));
    // The refusal also leaves a line in the log, naming the slot and the reason.
    EXPECT_NE(logText().find("bots: add a bot in slot 5 (no connection to the game server)"),
              std::string::npos);
}

}  // namespace
}  // namespace vantorel::test
