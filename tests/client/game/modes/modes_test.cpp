// The race modes in the real race frame. Offline nothing runs their own frames, so the tests do.

#include "client/engine/effects/lasers.h"
#include "client/game/bots/bot_table.h"
#include "client/game/bots/drive.h"
#include "client/game/bots/extension_messages.h"
#include "client/game/bots/lines.h"
#include "client/game/items/missiles.h"
#include "client/game/items/weapons.h"
#include "client/game/modes/item_death_state.h"
#include "client/game/modes/spectate.h"
#include "client/game/modes/time_attack.h"
#include "client/game/modes/watching.h"
#include "client/host/system.h"
#include "client/platform/window/keyboard.h"
#include "client/platform/window/virtual_keys.h"
#include "client/state/lobby.h"
#include "support/client.h"
#include "support/item_race.h"

#include <gmock/gmock.h>

namespace vantorel::test {
namespace {

using testing::HasSubstr;

// Advances the frozen clock in one jump and then runs a single frame of both modes, so a long wait
// is seen by one frame and not spread over many. Loop over it when several frames matter.
void pass(uint32_t milliseconds) {
    freezeClock(timeGetTime() + milliseconds);
    timeAttack::raceFrame();
    itemDeath::raceFrame();
}

// One frame sees the key down and the next sees it up, so a second tap of the same key counts as a
// new press.
void tap(int32_t key) {
    window::setKey(key, true);
    runFrames(1);
    window::setKey(key, false);
    runFrames(1);
}

void receive(Extension id, const Bytes& body) {
    gameExtensionMessage(static_cast<uint16_t>(id), body);
}

// Rivals start ahead of the local racer, 1000 progress apart: with two of them slot 1 has +1000
// and slot 2 +2000, so the highest slot leads and the local racer is last. The closing pass runs
// the mode's first frame, which also fills the local hit points, so tests set their own values
// after this call.
void startMode(int32_t rivals, RoomType type) {
    startItemRace(rivals, type);
    localRacer().roomMaster = true;
    for (int32_t slot = 1; slot <= rivals; ++slot)
        racerAt(slot).progressKey = localRacer().progressKey + slot * 1000;
    pass(1);
}

TEST(ItemDeath, CrashesCostHitPointsThatComeBackSlowly) {
    startMode(1, RoomType::DeathSingle);
    float& hitPoints = localRacer().hitPoints;
    hitPoints = 30;
    itemDeath::crashed(12, false);
    itemDeath::crashed(25.5f, false);
    pass(1000);
    itemDeath::crashed(40, false);
    // The three crashes together cost 3 points, 30 to 27. The flagged crash below costs one more
    // even at speed 0.
    EXPECT_EQ(hitPoints, 27);
    itemDeath::crashed(0, true);
    EXPECT_EQ(hitPoints, 26);

    // The first heal adds 10, from 26 to 36. The second comes at the same clock time, is refused
    // and adds nothing.
    EXPECT_TRUE(itemDeath::heal(0));
    EXPECT_FALSE(itemDeath::heal(0));
    EXPECT_EQ(hitPoints, 36);
    // Ten frames of 30 seconds each are 300 seconds of recovery, which has to end exactly on
    // baseHp.
    for (int i = 0; i < 10; ++i)
        pass(30'000);
    EXPECT_EQ(hitPoints, itemDeath::fight.baseHp);
}

TEST(ItemDeath, TheStartFillsOnlyTheLocalHitPointsAndAHealComesBeforeTheKnockOut) {
    // Skips startMode, because the rival's 5 hit points must be in place before the mode's first
    // frame runs.
    startItemRace(1, RoomType::DeathSingle);
    racerAt(1).hitPoints = 5;
    pass(1);
    EXPECT_EQ(racerAt(1).hitPoints, 5);
    EXPECT_EQ(localRacer().hitPoints, itemDeath::fight.fighters[0].startHp);

    localRacer().hitPoints = 0;
    // The frame finds 0 hit points and a long recovery time together. The point gained is added
    // before the check for a knock-out, so the racer stays up with 1.
    pass(7000);
    EXPECT_EQ(localRacer().hitPoints, 1);
    EXPECT_FALSE(itemDeath::down(0));
}

TEST(ItemDeath, TheBarOverABotThatThisClientDrivesFollowsItsHitPoints) {
    startMode(2, RoomType::DeathSingle);
    constexpr int32_t bot = 1;
    // One record of five bytes: place 1, a 0, then 0xe9 0x03 with the low byte first, which is
    // 1001, and a 1.
    const uint8_t table[] = {1, bot, 0, 0xe9, 0x03, 1};
    bots::updateBotTable(table);
    bots::Drive& drive = bots::race.drives[bot];
    drive.slot = bot;
    drive.position = racerAt(bot).position;

    // The attacker's slot comes before the victim's here, while knockedOut takes the victim first.
    itemDeath::hit(weaponKind::missile, 2, bot);
    const float left = itemDeath::hpOf(bot);
    EXPECT_LT(left, itemDeath::fight.fighters[bot].startHp);
    bots::sendSignal(drive, {});
    EXPECT_EQ(racerAt(bot).hitPoints, left);

    // The bot table and the drives are global, so both are emptied for the tests that follow.
    const uint8_t none[] = {0};
    bots::updateBotTable(none);
    bots::race = {};
}

TEST(ItemDeath, AKnockOutSpillsCoinsAndEndsInAShieldAndRevenge) {
    startMode(2, RoomType::DeathSingle);
    app().coins = 20;
    // Racer 1 has to hit first: the knock-out below is credited to it although the hit points are
    // then set by hand.
    itemDeath::hit(weaponKind::missile, 1, 0);
    localRacer().hitPoints = -2;
    pass(1);
    EXPECT_TRUE(itemDeath::down(0));
    EXPECT_FALSE(app().mayDrive);
    EXPECT_EQ(app().coins, 0);
    EXPECT_EQ(racerAt(1).knockOuts, 1);

    // The knock-out lasts about two seconds: after 1990 ms the racer is still down, and 12 ms
    // later, at 2002 ms, it drives again.
    pass(1990);
    EXPECT_TRUE(itemDeath::down(0));
    pass(12);
    EXPECT_TRUE(app().mayDrive && localRacer().shielded);
    EXPECT_GE(localRacer().hitPoints, 40);

    // The key launches the revenge. Its missiles need later frames, so five steps of 500 ms run
    // before the three active ones are counted.
    tap('R');
    for (int i = 0; i < 5; ++i)
        pass(500);
    EXPECT_EQ(std::ranges::count_if(theMissiles->entries, [](const auto& missile) { return missile.active; }),
              3);
}

TEST(ItemDeath, KnockOutsCanOutscoreTheWinner) {
    startMode(3, RoomType::DeathSingle);
    // Slot 3 has the highest progress key from startMode, so it is the leader here. It counts 2
    // and slot 1 counts 1, which gives the 3 knock-outs in the log line.
    itemDeath::knockedOut(3, 0);  // The leader counts double.
    itemDeath::knockedOut(1, 0);
    // Places run against the slots: slot 3 finished first and slot 0 fourth. The bonus then lifts
    // slot 0 to the top and pushes slot 3 down to second.
    for (int32_t slot = 0; slot < 4; ++slot)
        racerAt(slot).place = 4 - slot;
    itemDeath::scorePlaces();
    itemDeath::knockOutBonus();
    EXPECT_THAT(logText(), HasSubstr("item_death: 1. slot 0 36 points (finished 4., 3 knock-outs)"));
    EXPECT_EQ(racerAt(3).finalPlace, 2);
    EXPECT_EQ(localRacer().earnedMoney, 15);
}

TEST(ItemDeath, TheDroneFliesAndFiresOnlyAfterTheFinish) {
    startMode(1, RoomType::DeathSingle);
    tap(VK_SPACE);
    EXPECT_FALSE(itemDeath::fight.droneFlying);

    localRacer().finished = true;
    placeRival(1, onRoad(3000));  // Far enough that the beam is still on its way.
    tap(VK_SPACE);
    ASSERT_TRUE(itemDeath::fight.droneFlying);
    tap('A');
    tap('A');
    // The second press adds no shot while the first one is still flying.
    EXPECT_EQ(std::ranges::count(theBulletLaser->entries, true, &LaserShot::active), 1);
    // For unit vectors a dot product of 0.99 allows about 8 degrees between the shot and the line
    // from the camera to the rival.
    EXPECT_GT(dot(theBulletLaser->entries[0].direction, normalized(racerAt(1).position - app().camera.eye)),
              0.99f);
}

TEST(TimeAttack, TheLastIsOutEveryHalfMinuteAndTheLastOneLeftWins) {
    startMode(2, RoomType::TimeAttackSingle);
    // Puts the local racer ahead of the rivals' +1000 and +2000, so slot 1 is last and slot 2 is
    // next to last.
    localRacer().progressKey += 5000;
    pass(29'990);
    EXPECT_EQ(timeAttack::inCount(), 3);
    pass(10);
    EXPECT_TRUE(timeAttack::out(1));
    // A repeated slot, a slot outside the room and an empty body must all change nothing: slot 2
    // still goes out only after the second full 30 seconds.
    receive(Extension::TimeAttackOut, {1});
    receive(Extension::TimeAttackOut, {8});
    receive(Extension::TimeAttackOut, {});
    pass(29'990);
    EXPECT_FALSE(localRacer().finished);
    pass(10);
    EXPECT_TRUE(timeAttack::out(2));
    EXPECT_TRUE(localRacer().finished);
}

TEST(TimeAttack, APlayerWhoIsOutMayWatchTheOthers) {
    startMode(3, RoomType::TimeAttackSingle);
    receive(Extension::TimeAttackOut, {0});
    EXPECT_FALSE(app().mayDrive);
    tap(VK_SPACE);
    EXPECT_EQ(app().watchedSlot, timeAttack::leader());
    timeAttack::watch(3);
    // From slot 3 the choice wraps round. Slot 0 is out, so it is passed over and slot 1 comes
    // next.
    tap(VK_RIGHT);
    EXPECT_EQ(app().watchedSlot, 1);
    EXPECT_LT(distance(app().camera.eye, racerAt(1).shownPosition), 500);
    tap(VK_SPACE);
    EXPECT_EQ(app().watchedSlot, 0);
}

TEST(Spectating, OnlyAWholeReplyWithAPlaceInTheRoomCounts) {
    // The first reply is one byte short of the six, the second names place 8, which is outside the
    // room, and the third begins with the refusal code 9 instead of 0.
    for (const Bytes& reply : {Bytes{0, 3, 0, 0, 0}, Bytes{0, 8, 0, 0, 0, 0}, Bytes{9, 3, 0, 0, 0, 0}}) {
        receive(Extension::WatchReply, reply);
        EXPECT_FALSE(spectate::spectating());
    }
    EXPECT_THAT(logText(), HasSubstr("spectate: the server said no (9)"));

    receive(Extension::WatchReply, {0, 3, 0, 0, 0, 0});
    spectate::enteredRoom();
    EXPECT_EQ(app().localSlot, 3);
    lobby().mainMenu = MainMenu::WaitingRoom;
    lobby().raceStarting = true;
    app().switchToRace();
    receive(Extension::WatchOver, {});
    EXPECT_FALSE(spectate::spectating());
    EXPECT_EQ(lobby().mainMenu, MainMenu::RoomList);
    EXPECT_FALSE(lobby().raceStarting);
    EXPECT_TRUE(app().inLobby);
    EXPECT_FALSE(app().inRace);
}

TEST(Spectating, ARaceOverOutsideTheRaceTurnsTheLobbyOnAndTheRoomScreenGoesBackToTheChannel) {
    receive(Extension::WatchReply, {0, 3, 0, 0, 0, 0});
    lobby().mainMenu = MainMenu::WaitingRoom;
    lobby().raceStarting = true;
    lobby().lobbyInputOn = false;
    // Outside the race the message ends the watching but leaves the menu and the start flag alone.
    // The next lobby frame makes the move to the room list.
    receive(Extension::WatchOver, {});
    EXPECT_FALSE(spectate::spectating());
    EXPECT_EQ(lobby().mainMenu, MainMenu::WaitingRoom);
    EXPECT_TRUE(lobby().raceStarting);
    EXPECT_FALSE(lobby().lobbyInputOn);
    EXPECT_TRUE(app().inLobby);

    spectate::lobbyFrame();
    EXPECT_EQ(lobby().mainMenu, MainMenu::RoomList);
    EXPECT_THAT(logText(), HasSubstr("spectate: the room screen after the race: back to the channel"));

    // A room the player takes meanwhile keeps its screen.
    spectate::roomCreated();
    lobby().mainMenu = MainMenu::WaitingRoom;
    spectate::lobbyFrame();
    EXPECT_EQ(lobby().mainMenu, MainMenu::WaitingRoom);
}

TEST(BotTable, TakesTheWholeRecordsOfPlacesInTheRoom) {
    // Announces three records: place 3 with 0x03ef, which is 1007, then place 9 outside the room,
    // then one cut off after two bytes. Only the first is taken.
    receive(Extension::BotsInRoom, {3, 3, 0, 0xef, 3, 2, 9, 0, 0, 0, 0, 4, 0});
    EXPECT_EQ(*bots::botInSlot(3), (bots::BotSlot{true, 0, 1007, 2}));
    EXPECT_THAT(logText(), HasSubstr("bots: 1 in the room"));
    // A body without even a count leaves the table as it was, whereas a count of 0 empties it.
    receive(Extension::BotsInRoom, {});
    EXPECT_TRUE(bots::botInSlot(3)->present);
    receive(Extension::BotsInRoom, {0});
    EXPECT_FALSE(bots::botInSlot(3)->present);
    EXPECT_EQ(*bots::botInSlot(3), (bots::BotSlot{}));
    // A place outside the room reads as zeros, not as an empty place of the room.
    EXPECT_EQ(*bots::botInSlot(8), (bots::BotSlot{false, 0, 0, 0}));
}

TEST(LapRecorder, OnlyALapBetweenTwoChangesOfTheLapNumberCounts) {
    startItemRace(0);
    app().laps = 3;
    RacerRecord& me = localRacer();
    bots::LapRecorder recorder;
    uint32_t now = timeGetTime();
    // Each step covers 100 units in 100 ms, so 30 steps make a lap of 3000 ms with 30 samples.
    const auto drive = [&](int32_t lap, int32_t steps) {
        me.lap = lap;
        for (int32_t step = 0; step < steps; ++step, now += 100) {
            me.netPosition += Vec3{100, 0, 0};
            recorder.record(now);
        }
    };
    drive(1, 30);  // From the grid: never a candidate.
    drive(2, 30);
    drive(3, 25);  // The finish leaves the lap number as it is, so the last lap is none either.
    me.finished = true;
    recorder.record(now);

    const Bytes body = recorder.fastestLap();
    ByteReader reader(body);
    reader.skip(3);
    // Lap 2 is the only one with a lap change at both ends. Lap 3 is shorter with its 25 steps and
    // would win if it counted.
    EXPECT_EQ(reader.read<uint32_t>(), 3000u);
    EXPECT_EQ(reader.read<uint32_t>(), 30u);
    me.finished = false;
}

}  // namespace
}  // namespace vantorel::test
