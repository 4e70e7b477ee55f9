/*
 * Draws the race clock, the record box, the lap counter, the place and a two-digit read-out.
 * drawRaceTime also keeps the clock itself, storing its start and its current time, while the
 * others only read game state. Clock and record share drawTime, which lays six digits into fixed
 * columns. Lap and place are those of the watched racer, not necessarily the local one.
 */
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

// The digits' cells and rows, as the client's data keeps them.
constexpr Global<int32_t> clockDigitWidth{0x9e5520}, clockDigitsTop{0x9e551c};
constexpr Global<int32_t> recordDigitWidth{0x9e5560}, recordDigitsTop{0x9e555c};
constexpr Global<int32_t> frameDigitWidth{0x9e5568}, frameDigitHeight{0x9e5564};
constexpr Global<float> placeTop{0x6b6e14};

constexpr int32_t clockDigitHeight = 27, recordDigitHeight = 18;

/// Minutes, seconds and sixtieths of two digits or more, of which the first six characters are drawn.
/// The columns shift with the layout.
void drawTime(const RaceTime& time, HudPicture strip, SIZE digit, std::array<int32_t, 6> columns, int32_t y) {
    // One minute, 5 seconds and 30 sixtieths become "010530", one character for each column.
    FixedText<48> text{};
    text.format("%s%s%s", digitText(time.minutes, 2).c_str(), digitText(time.seconds, 2).c_str(),
                digitText(time.sixtieths, 2).c_str());
    const int32_t shift = app().layoutOffsetX;
    drawDigitText(theRaceHud->picture(strip), digit, text.view(),
                  {shift + columns[0], shift + columns[1], shift + columns[2], shift + columns[3],
                   shift + columns[4], shift + columns[5]},
                  y);
}

}  // namespace

void drawRaceTime(RaceHud& hud) {
    drawArea(ClockFrame, {0, 0, 256, 32}, {776, app().layoutOffsetX + 86});
    // Until the clock runs, its start moves along with the present, so it shows zero and then
    // counts from the last frame before it was let go.
    if (!hud.clockRunning)
        *clockStartedAt = timeGetTime();
    // A stopped clock keeps its last time in hud.clock, which is still drawn.
    if (!hud.clockStopped)
        hud.clock = raceTimeOf(timeGetTime() - *clockStartedAt);
    drawTime(hud.clock, ClockDigits, {*clockDigitWidth, clockDigitHeight}, {863, 884, 916, 937, 969, 990},
             *clockDigitsTop);
}

void recordBox(RaceHud& hud) {
    const App& game = app();
    if (game.rules.itemRace)
        return;
    drawArea(RecordFrame, {0, 0, 159, 70}, {7, 56});
    // A map or lap count beyond the record table has no entry: it would be read past the table.
    const SpeedRecord* record = speedRecord(game.mapIndex, game.laps);
    if (!record)
        return;
    drawTime(record->time, RecordDigits, {*recordDigitWidth, recordDigitHeight}, {67, 81, 100, 114, 134, 148},
             *recordDigitsTop);

    Level level;
    client::level(app(), record->experience, level.grade, level.tier);
    // Centres the name on 77, whatever its width: a width of 60 puts the grade at 47 and the name
    // at 71.
    const float middle = 77 - 0.5f * static_cast<float>(game.recordHolderWidth);
    Sprite9->draw(lobby().picture(LobbyPicture::Grade18), cellOf({18, 18}, level.grade, level.tier), middle,
                  100);
    Sprite9->draw(hud.recordHolderTexture, {0, 0, 74, 32}, middle + 24, 103);
}

void drawLapCounter(RaceHud&) {
    // A negative lap shows as 9, and so does any number above 9, because drawDigits limits the
    // value to its single column.
    const auto digitOf = [](int32_t laps) { return laps < 0 ? 9 : laps; };
    const int32_t shift = app().layoutOffsetX;
    drawArea(LapFrame, {0, 0, 128, 32}, {888, shift + 118});
    const SIZE digit{21, clockDigitHeight};
    drawDigits(ClockDigits, digit, digitOf(racerAt(app().watchedSlot).lap), {shift + 954}, 120);
    drawDigits(ClockDigits, digit, digitOf(app().laps), {shift + 990}, 120);
}

void drawPosition(RaceHud&) {
    // Place 0 is shown as 1, and a place beyond the number of slots as the last one.
    const int32_t place = racerAt(app().watchedSlot).place;
    // Drawn about the centre (1, 1).
    drawCell(Places, {128, 128}, place == 0 ? 1 : std::min(place, racerSlotCount),
             {894, static_cast<int32_t>(*placeTop) + app().layoutOffsetX - 1});
}

void drawTwoDigits(RaceHud&, int32_t value) {
    value = std::clamp(value, 0, 99);
    drawDigits(FrameRateDigits, {*frameDigitWidth, *frameDigitHeight}, value, {986, 1006}, 2);
}

// Gives the globals read by the drawing functions their starting values. The digit heights of
// clock and record are constants above, so a change of digit size touches both places.
void describeClock(ImageBuilder& image) {
    image.set(clockDigitWidth, 21);
    image.set(clockDigitsTop, 88);
    image.set(recordDigitWidth, 14);
    image.set(recordDigitsTop, 77);
    image.set(frameDigitWidth, 16);
    image.set(frameDigitHeight, 26);
    image.set(placeTop, 150.0f);
}

}  // namespace vantorel
