#pragma once

// The course of a race, from the countdown to the way back to the room. What draws needs the sprite begun.

#include "client/game/hud/race_hud.h"
#include "client/host/image.h"

namespace vantorel {

/// How long the others may drive on after the first racer has finished.
inline constexpr int32_t secondsAfterWinner = 10;

/// Once a frame: waits until every racer has loaded the map, counts down and releases the cars.
void startCountdown(RaceHud& hud);
void describeCountdown(ImageBuilder& image);
void describeRaceEnd(ImageBuilder& image);
/// Once a frame: the countdown, and from the first finish on the race end.
void checkFinished(RaceHud& hud);
/// Once a frame of a race that the teams' leaders decide, in place of checkFinished.
void teamLeaders(RaceHud& hud);
/// One frame of the last seconds, the results and the return to the room.
void raceEnd(RaceHud& hud);

/// Decides the final places and everybody's rewards, and reports the player's.
void scoreRace(const RaceHud& hud);

void drawResultsScreen(RaceHud& hud);
void raceResults(RaceHud& hud);
void teamResults(RaceHud& hud);
/// "02:05.09", or "Retire" for a time of 0.
FixedText<40> finishTimeText(const RaceTime& time);

/// Once a frame: the Escape key and its dialogs.
void leaveDialog();
/// Gives up the race: for the waiting room when no other player is in it, else for the room list.
void leaveRace();
/// The same, with the question already settled of whether the player is the only human in the race.
void leaveRace(bool alone);
/// Switches to the lobby, and gives it back its input.
void returnToLobby();

}  // namespace vantorel
