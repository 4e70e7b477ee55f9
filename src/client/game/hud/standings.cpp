#include "client/game/hud/hud_drawing.h"
#include "client/game/hud/hud_pieces.h"
#include "client/game/items/item_messages.h"
#include "client/game/lobby/widgets.h"
#include "client/host/system.h"
#include "client/state/lobby.h"

#include <algorithm>

namespace vantorel {
namespace {

using enum HudPicture;

constexpr int32_t rowHeight = 20;

int32_t rowTop(const RacerRecord& racer) {
    return 422 + rowHeight * std::clamp(racer.place, 0, racerSlotCount);
}

/// A ball that runs to and fro beside the row.
void drawStillLoading(int32_t top) {
    constexpr int32_t places = 8;
    const auto step = static_cast<int32_t>(timeGetTime() / 200 % (2 * places));
    drawWhole(Loading, {123, top - 84});
    drawWhole(LoadingBall, {145 + 7 * std::min(step, 2 * places - 1 - step), top - 62});
}

void drawRow(RacerRecord& racer, const App& game) {
    const int32_t top = rowTop(racer);
    drawArea(lobby().picture(LobbyPicture::Grade18), cellOf({18, 18}, racer.grade, racer.tier), {35, top});
    drawArea(racer.nameTexture, {0, 0, 120, 32}, {55, top + 3});

    if (game.countdownStarted)
        racer.mapLoaded = true;
    else if (!racer.mapLoaded)
        drawStillLoading(top);
}

}  // namespace

void raceStandings(RaceHud&) {
    App& game = app();
    for (RacerRecord& racer : racers()) {
        if (racer.inUse && slotOf(racer) < game.slotCount)
            drawRow(racer, game);
    }
    drawItemMessages(*theItemMessages);
    game.racersInUse = static_cast<int32_t>(std::ranges::count(racers(), true, &RacerRecord::inUse));
    for (const RacerRecord& racer : racers()) {
        if (game.rules.teamRace && racer.inUse)
            drawWhole(racer.team == localRacer().team ? AlliedPlaceGround : EnemyPlaceGround,
                      {15, rowTop(racer)});
    }
    drawArea(game.rules.teamRace ? TeamPlaceNumbers : PlaceNumbers, {0, 0, 18, rowHeight * game.racersInUse},
             {15, 441});
}

}  // namespace vantorel
