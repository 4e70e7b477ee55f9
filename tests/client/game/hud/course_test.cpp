/*
 * Follows a race from the countdown through the finish, rewards and results to the way out, by
 * calling the HUD's functions directly on a clock that the test moves. Racers are put into slots
 * with join() and given times with finish(); checkFinished() then moves the race on as the seconds
 * pass. Scoring, team leaders and result rows are also tested alone, from places and teams set by
 * hand. Drawing is checked by counting pixels in a snapshot, and the leave dialogs by tapping
 * keys.
 */
#include "client/game/chat/chat_lines.h"
#include "client/game/chat/line_textures.h"
#include "client/game/items/item_values.h"
#include "client/game/online/connection.h"
#include "client/runtime/memory.h"
#include "overlay_fixture.h"

namespace vantorel::test {
namespace {

class Course : public OverlayTest {
protected:
    // Checks once a second, with a millisecond to spare, so that a full second has passed at each
    // call.
    void stepSeconds(int seconds) {
        for (int second = 0; second < seconds; ++second) {
            advanceClock(1001);
            checkFinished(hud);
        }
    }

    /// Online, with nobody at the other end.
    void goOnline() {
        // The client object is built in the game's own memory, and the game's pointer is set to
        // it, before netMode sends the code down its online paths.
        theGameClient.slot() = &constructMessengerClient(
            *reinterpret_cast<GameClient*>(gameNewArray<uint8_t>(sizeof(GameClient))));
        game.netMode = true;
    }

    void scoreOnline(int32_t racers) {
        goOnline();
        // Scoring takes the number of starters from the game and not from the slots, so it has to
        // be set first.
        game.racersAtStart = racers;
        scoreRace(hud);
    }
};

TEST_F(Course, CountdownWaitsForEverybodyAndReleasesTheCarsASecondBeforeTheClock) {
    game.waitingForRacers = true;
    game.countdownStarted = game.mayDrive = game.raceRunning = false;
    join(0);
    // One racer who is still loading holds the countdown at its waiting state, however many
    // seconds pass.
    join(3).mapLoaded = false;
    stepSeconds(10);
    EXPECT_EQ(hud.countdownState, countdownWaiting);

    racerAt(3).mapLoaded = true;
    // Once slot 3 has loaded, the fifth second lets the cars drive. The next frame sets the race
    // running with 2 starters, and the clock starts only later.
    stepSeconds(4);
    EXPECT_FALSE(game.mayDrive);
    stepSeconds(1);
    EXPECT_TRUE(game.mayDrive);
    advanceClock(16);
    checkFinished(hud);
    EXPECT_TRUE(game.raceRunning);
    EXPECT_EQ(game.racersAtStart, 2);
    EXPECT_FALSE(hud.clockRunning);
    stepSeconds(3);
    EXPECT_TRUE(hud.clockRunning);
    EXPECT_EQ(hud.countdownState, countdownOver);
}

TEST_F(Course, WhoeverIsStillDrivingNineSecondsAfterTheWinnerRetires) {
    goOnline();
    // Slot 1 has won while the player in slot 0 is still driving, which starts the seconds of
    // grace.
    finish(join(1), {1, 2, 3});
    stepSeconds(9);
    EXPECT_EQ(hud.endCounter, 1);
    EXPECT_FALSE(hud.clockStopped);
    stepSeconds(1);
    EXPECT_TRUE(hud.raceEnded && hud.clockStopped);
    const auto chatLines = [] { return std::ranges::count_if(chatState().main.lines, &ChatLine::shown); };
    addLine(chatState(), "gg", 0xffffffff);
    makeTextTextures(chatState());
    ASSERT_EQ(chatLines(), 1);
    // The race has already ended here, so one more call without any clock step is enough to empty
    // the chat.
    checkFinished(hud);
    EXPECT_EQ(chatLines(), 0) << "the race-over picture empties the chat every frame";

    // The results follow two seconds after the end. The winner's 1:02.03 comes first, and the
    // player, who has no time, is shown as "Retire".
    stepSeconds(2);
    ASSERT_TRUE(game.resultsShown);
    EXPECT_EQ(hud.rows[0].slot, 1);
    EXPECT_EQ(finishTimeText(hud.rows[0].time).view(), "01:02.03");
    EXPECT_EQ(finishTimeText(hud.rows[1].time).view(), "Retire");

    // The results stay up for six more seconds, and the seventh brings the lobby.
    stepSeconds(6);
    EXPECT_TRUE(game.inRace);
    stepSeconds(1);
    EXPECT_TRUE(game.inLobby);
}

TEST_F(Course, OfflineTheResultsShowSamplePlacesAndTimes) {
    finish(join(1), {1, 2, 3});
    join(2);
    // Ten seconds end the race and two more bring the results. Slot 1's real time is not used: row
    // 0 goes to slot 0 with a sample time.
    stepSeconds(12);
    ASSERT_TRUE(game.resultsShown);
    EXPECT_EQ(hud.rows[0].slot, 0);
    EXPECT_EQ(finishTimeText(hud.rows[0].time).view(), "02:24.51");
    EXPECT_EQ(finishTimeText(hud.rows[1].time).view(), "02:45.24");
    EXPECT_EQ(finishTimeText(hud.rows[2].time).view(), "03:01.42");
    EXPECT_EQ(racerAt(2).missionReward, 2);
}

TEST_F(Course, ARaceThatTheLeadersDecideEndsWhenATeamIsEmpty) {
    // Nobody has joined the player, so the opposing side is empty and a single call starts the end
    // of the race.
    teamLeaders(hud);
    EXPECT_TRUE(game.raceEndStarted);
    EXPECT_EQ(hud.endCounter, -1);
}

TEST_F(Course, ATeamsLeaderIsAmongItsFirstFourMembersAndTheLaterSlotWinsATie) {
    player.team = 0;
    player.leaderKey = 5;
    // The lowest key leads. Slot 4 has the lowest, 1, but is the fifth member and does not count.
    // Slots 0 and 2 tie at 5, and the later one wins, so the player does not lead until slot 2's
    // key becomes 6.
    for (const auto& [slot, key] : {std::pair{1, 7}, {2, 5}, {3, 9}, {4, 1}})
        join(slot).leaderKey = key;
    // An opponent has to be there, or the race would end as in the test above.
    join(5, 1);
    game.laps = 3;
    teamLeaders(hud);
    EXPECT_FALSE(player.teamLeader);

    racerAt(2).leaderKey = 6;
    teamLeaders(hud);
    EXPECT_TRUE(player.teamLeader);
    EXPECT_FALSE(game.raceEndStarted);
}

TEST_F(Course, RewardsFollowPlaceItemsAndChannel) {
    game.channel = 2;
    game.rewardMultipliers[2] = 2;
    // The player's 1:10 is behind slot 1's 1:05, so the player is second. Slots 3 and 2 have not
    // finished and follow in the order of their places, 3 and 4.
    finish(player, {1, 10, 0});
    finish(join(1), {1, 5, 0});
    join(2).place = 4;
    join(3).place = 3;
    racerAt(1).missionReward = player.missionReward = 25;
    player.outfit.codes[scarfSlot] = 4001;
    player.outfit.codes[suitSlot] = 5016;
    // A stale value that scoring has to replace; added to, it would give 117 instead of 40.
    game.car.itemBonusPercent = 77;
    scoreOnline(4);

    // Slot, place, experience, money.
    constexpr std::array<int32_t, 4> expected[] = {
        {1, 1, 240, 37}, {0, 2, 252, 9}, {3, 3, 30, 3}, {2, 4, 30, 3}};
    for (const auto& row : expected) {
        const RacerRecord& racer = racerAt(row[0]);
        EXPECT_EQ((std::array{row[0], racer.finalPlace, racer.earnedExp, racer.earnedMoney}), row);
    }
    // The car keeps the bonus of the player's own two items, 30 and 10 percent.
    EXPECT_EQ(game.car.itemBonusPercent, 40);
}

TEST_F(Course, ALosingPlayerKeepsTheOwnBonusAndALargeSideStaysInItsRows) {
    game.rules.teamRace = true;
    game.channel = 99;
    // `player` was bound before this and still means slot 0, so the local racer is read through
    // racerAt(7).
    game.localSlot = 7;
    // Slots 0 and 1 form team 0 with the two best times, and the other six are team 1. The two win
    // by 58 points to 46.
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
    // The winners' half is rows 0 to 3, of which two are filled. The losers' half is rows 4 to 7,
    // which take slots 2 to 5; slots 6 and 7 get no row.
    EXPECT_FALSE(hud.rows[2].used);
    EXPECT_EQ(hud.rows[7].slot, 5);
    EXPECT_EQ(hud.racersLoaded, 8);
}

/// Whether anything was drawn into `area` of the frame that `draw` makes on a black screen.
bool drawsInto(const std::function<void()>& draw, std::initializer_list<RECT> areas,
               const std::string& name) {
    theDevice->Clear({}, D3DCLEAR_TARGET, 0xff000000, 1);
    draw();
    const DecodedImage frame = snapshot(name);
    // True only if every area has more than 20 drawn pixels. An area that should stay blank must
    // therefore be passed alone, or a blank one beside it would hide that it was drawn into.
    return std::ranges::all_of(areas, [&](const RECT& area) { return countDrawn(frame, area) > 20; });
}

TEST_F(Course, ResultRowsAndPodiumGoByPlaceAndKeepAGap) {
    join(0).name = "First";
    join(1).name = "Third";
    player.finalPlace = 1;
    racerAt(1).finalPlace = 3;
    // Makes the next draw fill the rows again from the final places. Nobody has place 2, so row 1
    // and the second step stay empty instead of third place moving up.
    hud.rowsStale = true;
    const auto results = [&] {
        // Destroyed when the lambda returns, which is before drawsInto() takes its snapshot.
        const SpriteBatch batch;
        raceResults(hud);
    };
    // Rows sit 25 pixels apart from 521; podium names right of their steps' pictures.
    const RECT rowName[] = {{661, 521, 756, 544}, {661, 546, 756, 569}, {661, 571, 756, 594}};
    const RECT stepName[] = {{465, 245, 637, 269}, {254, 218, 426, 242}, {678, 218, 850, 242}};
    EXPECT_TRUE(drawsInto(results, {rowName[0], rowName[2], stepName[0], stepName[2]}, "results-gap"));
    EXPECT_FALSE(drawsInto(results, {rowName[1]}, "results-gap"));
    EXPECT_FALSE(drawsInto(results, {stepName[1]}, "results-gap"));
    EXPECT_EQ(hud.rows[0].slot, 0);
    EXPECT_FALSE(hud.rows[1].used);
    EXPECT_EQ(hud.rows[2].slot, 1);
}

TEST_F(Course, AWinningTeamThatNobodyIsOnFallsBackToSlotOnesTeam) {
    game.rules.teamRace = true;
    join(0, 1).name = "Player";
    join(1, 2).name = "Mate";
    join(2, 2).name = "Other";
    for (int32_t slot = 0; slot < 3; ++slot)
        racerAt(slot).finalPlace = slot + 1;
    // Team 0 has no members here. Slot 1 is on team 2, so slots 1 and 2 are shown as winners and
    // slot 0 opens the losers' rows at row 4.
    game.teamResult.winningTeam = 0;
    hud.rowsStale = true;
    const auto results = [&] {
        const SpriteBatch batch;
        teamResults(hud);
    };
    // Two winners stand in columns 0 and 1: x = 2 x 74.5 + column x 140.25 + 232.
    EXPECT_TRUE(drawsInto(results, {{409, 237, 480, 261}, {549, 237, 620, 261}}, "results-team"));
    EXPECT_EQ(hud.rows[0].slot, 1);
    EXPECT_EQ(hud.rows[1].slot, 2);
    EXPECT_EQ(hud.rows[4].slot, 0);
    EXPECT_EQ(hud.rows[4].side, 1);
}

TEST_F(Course, EscapeAndEnterLeaveUnlessATeamDependsOnThePlayer) {
    // Starts from a fresh race each time, then opens the dialog with Escape and confirms with
    // Enter. The second on the clock keeps an earlier press from holding back this Escape.
    const auto leaves = [&] {
        game.switchToRace();
        game.leaveDialogShown = game.teamDialogShown = false;
        lobby().mainMenu = MainMenu::WaitingRoom;
        lobby().connectionReported = lobby().everyoneConnected = true;
        advanceClock(1000);
        tap(VK_ESCAPE, leaveDialog);
        tap(VK_RETURN, leaveDialog);
        return game.inLobby;
    };
    EXPECT_TRUE(leaves());
    EXPECT_EQ(lobby().mainMenu, MainMenu::WaitingRoom);
    EXPECT_FALSE(lobby().connectionReported || lobby().everyoneConnected);

    join(1);
    // With another racer present, leaving shows the penalty text. Stray format directives in the
    // language table must not disturb it.
    game.languageTexts[static_cast<int>(TextId::LeavePenalty)] = u"%d %s %n %s";
    EXPECT_TRUE(leaves());
    EXPECT_EQ(lobby().mainMenu, MainMenu::RoomList);
    // The room's connection flags are cleared only on the way back to the waiting room.
    EXPECT_TRUE(lobby().connectionReported && lobby().everyoneConnected);

    game.rules.teamRace = true;
    // In a team race with somebody else in it, Escape brings up the team dialog and Enter does not
    // leave.
    EXPECT_FALSE(leaves());
    EXPECT_TRUE(game.teamDialogShown);
}

TEST_F(Course, LeavingAloneOnlineTakesTheRoomBackToWaitingAtOnce) {
    theGameClient.slot() =
        &constructMessengerClient(*reinterpret_cast<GameClient*>(gameNewArray<uint8_t>(sizeof(GameClient))));
    game.netMode = true;
    CGameClient& room = gameClient().game;
    room.inRoom = 1;
    room.racing = true;
    game.switchToRace();
    game.leaveDialogShown = false;
    advanceClock(1000);
    tap(VK_ESCAPE, leaveDialog);
    tap(VK_RETURN, leaveDialog);
    EXPECT_TRUE(game.inLobby);
    // The online client's own racing flag has to fall in the same step as the game's switch to the
    // lobby.
    EXPECT_FALSE(room.racing);
}

TEST_F(Course, HoldingEscapeTogglesTheDialogFiveTimesASecond) {
    game.leaveDialogShown = false;
    advanceClock(1000);
    window::setKey(VK_ESCAPE, true);
    int toggles = 0;
    bool shown = false;
    // 60 frames of 17 ms are 1020 ms. Toggles are 200 ms apart, which takes 12 frames or 204 ms,
    // so they fall on frames 0, 12, 24, 36 and 48.
    for (int frame = 0; frame < 60; ++frame) {
        leaveDialog();
        // Compares the flag with its value from the frame before and stores the new one, so each
        // change counts once.
        toggles += game.leaveDialogShown != std::exchange(shown, game.leaveDialogShown);
        advanceClock(17);
    }
    window::setKey(VK_ESCAPE, false);
    EXPECT_EQ(toggles, 5);

    // Each question keeps its own pace: a team dialog just toggled does not hold back the leave dialog.
    game.leaveDialogShown = game.teamDialogShown = false;
    game.rules.teamRace = true;
    join(1);
    advanceClock(300);
    tap(VK_ESCAPE, leaveDialog);
    // Now the player is alone, so the second tap asks the other question, with no time passed
    // since the first.
    racerAt(1).inUse = false;
    tap(VK_ESCAPE, leaveDialog);
    EXPECT_TRUE(game.teamDialogShown && game.leaveDialogShown);
}

}  // namespace
}  // namespace vantorel::test
