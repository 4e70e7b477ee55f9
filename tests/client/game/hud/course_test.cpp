#include "client/game/chat/chat_lines.h"
#include "client/game/items/item_values.h"
#include "client/game/online/connection.h"
#include "client/runtime/memory.h"
#include "overlay_fixture.h"

namespace vantorel::test {
namespace {

class Course : public OverlayTest {
protected:
    void stepSeconds(int seconds) {
        for (int second = 0; second < seconds; ++second) {
            advanceClock(1001);
            checkFinished(hud);
        }
    }

    /// Online, with nobody at the other end.
    void scoreOnline(int32_t racers) {
        theGameClient.slot() = &constructMessengerClient(
            *reinterpret_cast<GameClient*>(gameNewArray<uint8_t>(sizeof(GameClient))));
        game.netMode = true;
        game.racersAtStart = racers;
        scoreRace(hud);
    }
};

TEST_F(Course, CountdownWaitsForEverybodyAndReleasesTheCarsASecondBeforeTheClock) {
    game.waitingForRacers = true;
    game.countdownStarted = game.mayDrive = game.raceRunning = false;
    join(0);
    join(3).mapLoaded = false;
    stepSeconds(10);
    EXPECT_EQ(hud.countdownState, countdownWaiting);

    racerAt(3).mapLoaded = true;
    stepSeconds(4);
    EXPECT_FALSE(game.mayDrive);
    stepSeconds(1);
    EXPECT_TRUE(game.mayDrive && game.raceRunning);
    EXPECT_EQ(game.racersAtStart, 2);
    EXPECT_FALSE(hud.clockRunning);
    stepSeconds(3);
    EXPECT_TRUE(hud.clockRunning);
    EXPECT_EQ(hud.countdownState, countdownOver);
}

TEST_F(Course, WhoeverIsStillDrivingNineSecondsAfterTheWinnerRetires) {
    finish(join(1), {1, 2, 3});
    stepSeconds(9);
    EXPECT_EQ(hud.endCounter, 1);
    EXPECT_FALSE(hud.clockStopped);
    stepSeconds(1);
    EXPECT_TRUE(hud.raceEnded && hud.clockStopped);
    const auto chatLines = [] {
        return std::ranges::count_if(chatState().main.lines,
                                     [](const ChatLine& line) { return line.shown || line.pending; });
    };
    addLine(chatState(), "gg", 0xffffffff);
    ASSERT_EQ(chatLines(), 1);
    checkFinished(hud);
    EXPECT_EQ(chatLines(), 0) << "the race-over picture empties the chat every frame";

    stepSeconds(2);
    ASSERT_TRUE(game.resultsShown);
    EXPECT_EQ(hud.rows[0].slot, 1);
    EXPECT_EQ(finishTimeText(hud.rows[0].time).view(), "01:02.03");
    EXPECT_EQ(finishTimeText(hud.rows[1].time).view(), "Retire");

    stepSeconds(6);
    EXPECT_TRUE(game.inRace);
    stepSeconds(1);
    EXPECT_TRUE(game.inLobby);
}

TEST_F(Course, ARaceThatTheLeadersDecideEndsWhenATeamIsEmpty) {
    teamLeaders(hud);
    EXPECT_TRUE(game.raceEndStarted);
    EXPECT_EQ(hud.endCounter, -1);
}

TEST_F(Course, RewardsFollowPlaceItemsAndChannel) {
    game.channel = 2;
    game.rewardMultipliers[2] = 2;
    finish(player, {1, 10, 0});
    finish(join(1), {1, 5, 0});
    join(2).place = 4;
    join(3).place = 3;
    racerAt(1).missionReward = player.missionReward = 25;
    player.outfit.codes[scarfSlot] = 4001;
    player.outfit.codes[suitSlot] = 5016;
    game.car.itemBonusPercent = 77;
    scoreOnline(4);

    // Slot, place, experience, money.
    constexpr std::array<int32_t, 4> expected[] = {
        {1, 1, 240, 37}, {0, 2, 252, 9}, {3, 3, 30, 3}, {2, 4, 30, 3}};
    for (const auto& row : expected) {
        const RacerRecord& racer = racerAt(row[0]);
        EXPECT_EQ((std::array{row[0], racer.finalPlace, racer.earnedExp, racer.earnedMoney}), row);
    }
    // The car keeps the bonus of the player's own two items, as the next race's garage starts it.
    CarParameters own{};
    addItemValues(own, 4001);
    addItemValues(own, 5016);
    EXPECT_NE(own.itemBonusPercent, 0);
    EXPECT_EQ(game.car.itemBonusPercent, own.itemBonusPercent);
}

TEST_F(Course, ALosingPlayerKeepsTheOwnBonusAndALargeSideStaysInItsRows) {
    game.rules.teamRace = true;
    game.channel = 99;
    game.localSlot = 7;
    for (int32_t slot = 0; slot < racerSlotCount; ++slot)
        finish(join(slot, slot >= 2), {1, slot, 0});
    racerAt(0).outfit.codes[scarfSlot] = racerAt(1).outfit.codes[scarfSlot] = 4005;
    racerAt(7).outfit.codes[scarfSlot] = 4003;
    scoreOnline(8);

    EXPECT_EQ(game.teamResult.points[0], 58);
    EXPECT_EQ(game.teamResult.points[1], 46);
    EXPECT_EQ(racerAt(0).earnedExp, 336);
    EXPECT_EQ(racerAt(7).earnedExp, 33);

    hud.racersLoaded = 8;
    teamResults(hud);
    EXPECT_FALSE(hud.rows[2].used);
    EXPECT_EQ(hud.rows[7].slot, 5);
    EXPECT_EQ(hud.racersLoaded, 8);
}

TEST_F(Course, EscapeAndEnterLeaveUnlessATeamDependsOnThePlayer) {
    const auto leaves = [&] {
        game.switchToRace();
        game.leaveDialogShown = game.teamDialogShown = false;
        lobby().mainMenu = MainMenu::WaitingRoom;
        advanceClock(1000);
        tap(VK_ESCAPE, leaveDialog);
        tap(VK_RETURN, leaveDialog);
        return game.inLobby;
    };
    EXPECT_TRUE(leaves());
    EXPECT_EQ(lobby().mainMenu, MainMenu::WaitingRoom);

    join(1);
    game.languageTexts[static_cast<int>(TextId::LeavePenalty)] = u"%d %s %n %s";
    EXPECT_TRUE(leaves());
    EXPECT_EQ(lobby().mainMenu, MainMenu::RoomList);

    game.rules.teamRace = true;
    EXPECT_FALSE(leaves());
    EXPECT_TRUE(game.teamDialogShown);
}

}  // namespace
}  // namespace vantorel::test
