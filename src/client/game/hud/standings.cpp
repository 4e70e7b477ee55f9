/*
 * Draws the race's standings at the left of the screen, one row per racer, and keeps some game
 * state up to date on the way. A racer's place sets the height of its row, and its slot picks its
 * entry in the ball arrays. Until the countdown starts, racers whose map has not loaded also get a
 * loading sign with a moving ball. Item messages follow the rows, then the team grounds, and last
 * the place numbers, which must lie on top of those grounds.
 */
#include "client/game/hud/hud_drawing.h"
#include "client/game/hud/hud_pieces.h"
#include "client/game/items/item_messages.h"
#include "client/game/lobby/widgets.h"
#include "client/host/system.h"
#include "client/state/lobby.h"

#include <algorithm>
#include <array>

namespace vantorel {
namespace {

using enum HudPicture;

constexpr int32_t rowHeight = 20;

/// Each racer's ball runs to and fro beside its row, a step each 200 ms.
constexpr Global<std::array<int32_t, racerSlotCount>> ballPlace{0x9e9544};
constexpr Global<std::array<bool, racerSlotCount>> ballGoesLeft{0x9e9564};
constexpr Global<std::array<float, racerSlotCount>> ballSteppedAt{0x9e956c};

int32_t rowTop(const RacerRecord& racer) {
    // Places count from 1, so the first row lies at y 442.
    return 422 + rowHeight * racer.place;
}

void stepBall(size_t slot) {
    const auto now = static_cast<float>(timeGetTime());
    if (now - (*ballSteppedAt)[slot] <= 200)
        return;
    (*ballSteppedAt)[slot] = now;
    int32_t& place = (*ballPlace)[slot];
    bool& left = (*ballGoesLeft)[slot];
    // The ball uses places 0 to 7. A step onto 8 or -1 is set back to the end, so the ball rests
    // there for two steps.
    place += left ? -1 : 1;
    if (place == 8)
        left = true, place = 7;
    else if (place == -1)
        left = false, place = 0;
}

void drawStillLoading(const RacerRecord& racer) {
    const size_t slot = static_cast<size_t>(slotOf(racer));
    const int32_t top = 358 + rowHeight * (racer.place - 1);
    drawArea(Loading, {0, 0, 103, 103}, {123, top});
    stepBall(slot);
    drawArea(LoadingBall, {0, 0, 10, 10}, {7 * (*ballPlace)[slot] + 145, top + 22});
}

void drawRow(RacerRecord& racer, const App& game) {
    const int32_t top = rowTop(racer);
    drawArea(lobby().picture(LobbyPicture::Grade18), cellOf({18, 18}, racer.grade, racer.tier), {35, top});
    drawArea(racer.nameTexture, {0, 0, 120, 32}, {55, top + 3});

    // The start of the countdown marks all drawn racers as loaded, so no loading sign outlasts it.
    if (game.countdownStarted)
        racer.mapLoaded = true;
    else if (!racer.mapLoaded)
        drawStillLoading(racer);
}

}  // namespace

void raceStandings(RaceHud&) {
    App& game = app();
    for (RacerRecord& racer : racers()) {
        if (racer.inUse && slotOf(racer) < game.slotCount)
            drawRow(racer, game);
    }
    drawItemMessages(*theItemMessages);
    // Must precede the last drawArea, which cuts the strip of numbers to this count: 5 racers show
    // 100 pixels of it.
    game.racersInUse = static_cast<int32_t>(std::ranges::count(racers(), true, &RacerRecord::inUse));
    for (const RacerRecord& racer : racers()) {
        if (game.rules.teamRace && racer.inUse)
            drawArea(racer.team == localRacer().team ? AlliedPlaceGround : EnemyPlaceGround, {0, 0, 18, 18},
                     {15, rowTop(racer)});
    }
    drawArea(game.rules.teamRace ? TeamPlaceNumbers : PlaceNumbers, {0, 0, 18, rowHeight * game.racersInUse},
             {15, 441});
}

}  // namespace vantorel
