#include "client/game/hud/hud_drawing.h"
#include "client/game/hud/hud_pieces.h"
#include "client/game/lobby/widgets.h"
#include "client/game/online/level.h"
#include "client/host/system.h"
#include "client/state/lobby.h"

#include <algorithm>

namespace vantorel {
namespace {

using enum HudPicture;

constexpr SIZE clockDigit{21, 27};

/// Minutes, seconds and sixtieths, each pair of digits from its column. The columns shift with the layout.
void drawTime(const RaceTime& time, HudPicture strip, SIZE digit, std::array<int32_t, 3> columns, int32_t y) {
    for (size_t pair = 0; const int32_t value : {time.minutes, time.seconds, time.sixtieths}) {
        const int32_t x = app().layoutOffsetX + columns[pair++];
        drawDigits(strip, digit, value, {x, x + digit.cx}, y);
    }
}

}  // namespace

void drawRaceTime(RaceHud& hud) {
    if (!hud.clockRunning)
        *clockStartedAt = timeGetTime();
    if (!hud.clockStopped)
        hud.clock = raceTimeOf(timeGetTime() - *clockStartedAt);
    drawWhole(ClockFrame, {776, app().layoutOffsetX + 86});
    drawTime(hud.clock, ClockDigits, clockDigit, {863, 916, 969}, 88);
}

void recordBox(RaceHud& hud) {
    const App& game = app();
    if (game.rules.itemRace)
        return;
    drawWhole(RecordFrame, {7, 56});
    // A map or lap count beyond the record table has no entry: it would be read past the table.
    const SpeedRecord* record = speedRecord(game.mapIndex, game.laps);
    if (!record)
        return;
    drawTime(record->time, RecordDigits, {14, 18}, {67, 100, 134}, 77);

    const Level level = levelOf(record->experience);
    const float middle = 77 - 0.5f * static_cast<float>(game.recordHolderWidth);
    theSprite->draw(lobby().picture(LobbyPicture::Grade18), cellOf({18, 18}, level.grade, level.tier), middle,
                    100);
    theSprite->draw(hud.recordHolderTexture, {0, 0, 74, 32}, middle + 24, 103);
}

void drawLapCounter(RaceHud&) {
    const auto digitOf = [](int32_t laps) { return laps < 0 ? 9 : laps; };
    const int32_t shift = app().layoutOffsetX;
    drawWhole(LapFrame, {888, shift + 118});
    drawDigits(ClockDigits, clockDigit, digitOf(racerAt(app().watchedSlot).lap), {shift + 954}, 120);
    drawDigits(ClockDigits, clockDigit, digitOf(app().laps), {shift + 990}, 120);
}

void drawPosition(RaceHud&) {
    const int32_t place = racerAt(app().watchedSlot).place;
    drawCell(Places, {128, 128}, place == 0 ? 1 : std::min(place, racerSlotCount),
             {894, app().layoutOffsetX + 149});
}

void drawTwoDigits(RaceHud&, int32_t value) {
    drawDigits(FrameRateDigits, {16, 26}, value, {986, 1006}, 2);
}

}  // namespace vantorel
