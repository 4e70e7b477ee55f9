#pragma once

// What a player does and sees in the running game. Every step waits for its effect and none for the clock,
// so that tests hold on a slow or busy machine. A message box, a trap or a fault fails the step.

#include "client/platform/d3d/vector_math.h"
#include "client/state/lobby.h"
#include "client/state/racers.h"
#include "client/state/ui_buttons.h"
#include "support/programs.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace vantorel::test {

using Outcome = testing::AssertionResult;

Outcome comesTrue(RunningGame& game, const std::function<bool()>& condition, int seconds = 40);
Outcome reaches(RunningGame& game, MainMenu screen);
/// A chat line with these words shows.
Outcome hears(RunningGame& game, std::string_view words);
/// A popup with these lower-case words is open.
Outcome showsNotice(RunningGame& game, std::string_view words);
/// Answers notices with OK until none is left, counting one that has opened but is not drawn yet.
Outcome dismissNotice(RunningGame& game);

/// Clicks until the condition holds: screens ignore clicks while they fade in.
Outcome clickUntil(RunningGame& game, POINT place, const std::function<bool()>& condition);
Outcome clickUntil(RunningGame& game, ButtonId button, const std::function<bool()>& condition);

Outcome say(RunningGame& game, const std::string& line);

/// From the start of the program to the room list. The first channel takes only beginners.
Outcome enterChannel(RunningGame& game, int channel = 0);
/// From the room list to the waiting room. `choices` are steps played in the create-room window.
Outcome createRoom(RunningGame& game, const std::string& title, const std::string& choices = "");
/// The same, with the mode whose tile lies there in the create-room window.
Outcome createRoom(RunningGame& game, const std::string& title, POINT modeTile, RoomType mode);
Outcome enterFirstRoom(RunningGame& game);
/// Offline, from the room list to a room of single speed races of the player's own.
Outcome quickJoin(RunningGame& game);

Outcome getReady(RunningGame& game);
/// As the room's master.
Outcome chooseOneLap(RunningGame& game);
Outcome startRace(RunningGame& game);

int32_t racersInRoom(RunningGame& game);
/// As the room's master: fills the room's empty places with bots from the first one on, until it holds
/// `racers`.
Outcome addBots(RunningGame& game, int32_t racers = racerSlotCount);
/// The race runs to its results. A loaded machine gives the game fewer frames and the race takes longer
/// with them, so the wait fails when no racer has passed a checkpoint for `stallSeconds`, or after
/// ten minutes of racing.
Outcome finishesRace(RunningGame& game, int stallSeconds = 90);
/// The results table lists every racer: it fills in a frame or more after the results show, and those who
/// did not finish in time are listed too.
Outcome listsEveryRacer(RunningGame& game);

/// Saves a screenshot when VANTOREL_TEST_PICTURES names a folder.
void keepPicture(RunningGame& game, const std::string& name);

/// An environment that switches drawing off unless pictures are kept: a driver needs a steady frame rate,
/// which a software rasteriser on a busy machine does not give.
std::vector<std::string> drawingOnlyForPictures();

/// Where a driver heads instead of the road ahead; nothing when there is nothing to head for.
using Goal = std::function<std::optional<Vec3>()>;

/// Drives the player's car round the track, from a thread of its own, until it is destroyed. With a goal
/// it leaves the road for the goal whenever that lies ahead within `goalRange`.
class Driver {
public:
    static constexpr float goalRange = 2500;

    explicit Driver(RunningGame& game, Goal goal = {});

private:
    void steer();
    void hold(std::string_view key, bool down);

    RunningGame& game_;
    Goal goal_;
    std::set<std::string_view> held_;
    std::jthread thread_;
};

}  // namespace vantorel::test
