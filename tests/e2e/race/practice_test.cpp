// Races without a server, in the real program.

#include "client/game/hud/race_hud.h"
#include "os/files.h"
#include "support/player.h"

#include <gmock/gmock.h>

namespace vantorel::test {
namespace {

Outcome enterPracticeRoom(RunningGame& game) {
    const Outcome listed = enterChannel(game);
    return listed ? quickJoin(game) : listed;
}

Outcome appShows(RunningGame& game, bool App::*flag, int seconds = 60) {
    return comesTrue(
        game, [&] { return (*game.look(theApp)).*flag; }, seconds);
}

/// The new race has put the player back on its grid, and the player gets past its first gates. Until it is
/// set up, the race before still shows as running, with the player's progress in it.
Outcome drivesOff(RunningGame& game) {
    const auto player = [&] { return game.look(theRacerSlots)->records[0]; };
    if (Outcome counted = comesTrue(game, [&] { return player().mapLoaded && player().checkpoint == 0; });
        !counted)
        return counted << "the race was not set up anew";
    const Driver driver(game);
    return comesTrue(
        game, [&] { return game.look(theApp)->raceRunning && player().checkpoint >= 3; }, 120);
}

Outcome leaveWithEscape(RunningGame& game, const std::string& picture) {
    if (Outcome asked = comesTrue(
            game, [&] { return game.look(theApp)->leaveDialogShown || !game.play("key Escape\nwait 1000"); });
        !asked)
        return asked << "no leave dialog";
    keepPicture(game, picture);
    game.send("down Return");
    const Outcome left = appShows(game, &App::inLobby);
    return left ? reaches(game, MainMenu::WaitingRoom) : left;
}

/// The frames after GO that read a file, decoded a sound or sent a texture or buffer to the driver for the
/// first time, as the game logs them: all of that is the race's loading's to do.
std::vector<std::string> firstUsesLeftToTheRace(const std::string& log) {
    std::vector<std::string> frames;
    for (size_t at = log.find("race: first use:"); at != std::string::npos;
         at = log.find("race: first use:", at + 1)) {
        const std::string line = log.substr(at, log.find('\n', at) - at);
        for (const char* made : {": 0 files read", " 0 sounds decoded", "built, 0 textures", "), 0 buffers"})
            if (line.find(made) == std::string::npos) {
                frames.push_back(line);
                break;
            }
    }
    return frames;
}

TEST(Practice, ALapIsDrivenToItsResultsAndTheNextRacesAreLeftWithEscape) {
    std::vector<std::string> environment = drawingOnlyForPictures();
    environment.emplace_back("VANTOREL_RACE_FRAMES=1");
    RunningGame game({.settings = "[Client]\nmirror=always\nui=classic\n", .environment = environment});
    const auto player = [&] { return game.look(theRacerSlots)->records[0]; };
    ASSERT_TRUE(enterPracticeRoom(game));
    keepPicture(game, "practice-room");
    ASSERT_TRUE(chooseOneLap(game));
    ASSERT_TRUE(startRace(game));
    ASSERT_TRUE(comesTrue(game, [&] { return game.look(theRaceHud)->countdownState >= countdownThree; }));
    keepPicture(game, "practice-grid");
    {
        const Driver driver(game);
        ASSERT_TRUE(comesTrue(
            game, [&] { return player().checkpoint >= 10; }, 120));
        keepPicture(game, "practice-mid-race");
        ASSERT_TRUE(appShows(game, &App::resultsShown, 240));
    }
    keepPicture(game, "practice-results");
    EXPECT_TRUE(player().finished);
    EXPECT_GT(player().finishTime.key(), 0);
    ASSERT_TRUE(appShows(game, &App::inLobby));
    EXPECT_FALSE(player().finished || player().mapLoaded);
    EXPECT_THAT(game.log(), testing::HasSubstr("race: ")) << "the race's frames were not logged";
    EXPECT_THAT(firstUsesLeftToTheRace(game.log()), testing::IsEmpty());

    ASSERT_TRUE(startRace(game));
    ASSERT_TRUE(drivesOff(game));
    ASSERT_TRUE(leaveWithEscape(game, "practice-escape"));

    // The third race, on another track, is set up anew as well.
    const int32_t firstMap = game.look(theApp)->mapIndex;
    ASSERT_TRUE(
        clickUntil(game, ButtonId::MapChangeRight, [&] { return game.look(theApp)->mapIndex != firstMap; }));
    ASSERT_TRUE(startRace(game));
    ASSERT_TRUE(drivesOff(game));
    keepPicture(game, "practice-another-track");
    EXPECT_TRUE(leaveWithEscape(game, "practice-escape-again"));
    EXPECT_FALSE(game.program().exitCode());
}

TEST(Practice, AMissingOrDamagedTrackIsReportedAndLeadsBackToTheRoom) {
    RunningGame game({});
    ASSERT_TRUE(enterPracticeRoom(game));
    const auto failsWith = [&](const std::string& problem) {
        const auto reported = [&] { return game.trouble().find(problem) != std::string::npos; };
        // The step itself fails, as it does on any message box.
        clickUntil(game, ButtonId::Start, reported);
        EXPECT_TRUE(reported()) << problem;
        EXPECT_TRUE(
            eventually([&] { return game.look(theApp)->inLobby && !game.look(theApp)->returnedFromRace; }));
    };
    os::removeFile(game.folder() / "Media/Model/T001/T001_XC.X");
    failsWith("T001_XC.X is missing");
    // The sample files are links into the build, so the damaged one replaces its link.
    const std::string track = game.folder() / "Media/Model/T001/T001_XM.X";
    os::removeFile(track);
    // Cut off before its first mesh: what was read holds none.
    os::writeFile(track, asBytes(std::string_view("xof 0303txt 0032\nHeader { 1;")));
    failsWith("T001_XM.X is missing or damaged");
    EXPECT_FALSE(game.program().exitCode());
}

}  // namespace
}  // namespace vantorel::test
