// Read-outs for tuning and debugging.

#include "client/game/driving/race_keys.h"
#include "client/game/hud/hud_drawing.h"
#include "client/game/hud/hud_pieces.h"
#include "client/game/lobby/input.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/state/game_client.h"
#include "client/state/player_car.h"

#include <bit>

namespace vantorel {
namespace {

// The steps in use, 1, 2 and 8, all divide 72. They must, because a rising bar stops only at
// exactly 0 empty rows.
constexpr int32_t meterHeight = 72;

struct MeterState {
    // Rows left out at the top: 0 is a full bar, 72 an empty one.
    int32_t emptyRows;
    int32_t frames;  ///< Since its last step.
};

/// A bar that fills while its key is down.
struct KeyMeter {
    Global<MeterState> state;
    int32_t key;
    int32_t step;
    int32_t framesPerRise;
    int32_t x;
};

constexpr KeyMeter shiftMeter{{0x9e94dc}, VK_SHIFT, 2, 1, 734};
/// Drawn from the Shift bar's rows at a height of its own, which nothing moves.
constexpr Global<int32_t> fifthMeterRows{0x9e94d8};
constexpr Global<int32_t> speedMeterRows{0x9e94d4};
constexpr Global<int32_t> speedMeterCopy{0x9e94d0};
constexpr KeyMeter meters[] = {{{0x9e9500}, VK_UP, 1, 10, 762},
                               {{0x9e94f4}, VK_LEFT, 8, 1, 720},
                               {{0x9e94e8}, VK_RIGHT, 8, 1, 804},
                               shiftMeter};

// Skips the empty rows of the picture and moves the rest down by as many, so that the foot stays
// at y 722: with 40 empty rows, 32 rows start at y 690.
void drawMeter(int32_t emptyRows, int32_t x) {
    drawArea(HudPicture::KeyMeter, {0, emptyRows, 11, meterHeight}, {x, 650 + emptyRows});
}

// Each call counts as one frame, so the bars' pace follows the frame rate. The word four bytes
// before the state gets a copy of its rows; for the Shift bar that is 0x9e94d8, fifthMeterRows, so
// the fifth bar's height moves with it.
void advance(const KeyMeter& meter) {
    MeterState& state = *meter.state;
    const bool down = raceKey(meter.key);
    const bool atEnd = down ? state.emptyRows == 0 : static_cast<uint32_t>(state.emptyRows) >= meterHeight;
    // The count must exceed the limit, so the Up bar rises a row every 11 frames, and the Left bar
    // fills in 9 steps, 2 frames apart. At an end the count runs on, so a bar that has rested
    // there long enough moves at once when its key changes.
    if (++state.frames > (down ? meter.framesPerRise : 1) && !atEnd)
        state = {state.emptyRows + (down ? -meter.step : meter.step), 0};
    *Global<int32_t>{meter.state.address - 4} = state.emptyRows;
}

/// 2 for a direct link, 1 for a hole being tried, else 0. Of two entries for one member, the later counts.
int linkTo(int32_t slot) {
    const CGameClient& game = gameClient().game;
    const peerSlot& peer = game.peers[slot];
    int link = 0;
    for (const peerEndpoint& endpoint : game.endpoints) {
        if (endpoint.memberId == peer.hostId)
            link = endpoint.direct ? 2 : peer.relay == 0 && game.crossConnect;
    }
    return link;
}

}  // namespace

void keyMeters(RaceHud&) {
    for (const KeyMeter& meter : meters) {
        advance(meter);
        drawMeter(meter.state->emptyRows, meter.x);
    }
    drawArea(HudPicture::KeyMeter, {0, shiftMeter.state->emptyRows, 11, meterHeight},
             {790, 650 + *fifthMeterRows});

    // At half the top speed, 72 - 36 = 36 rows stay empty in both speed bars.
    const PlayerCar& car = *thePlayerCar;
    // A top speed of 0 would divide by nothing.
    const float share = car.topSpeed > 0 ? car.speed / car.topSpeed : 0;
    *speedMeterRows = *speedMeterCopy = meterHeight - static_cast<int32_t>(share * meterHeight);
    drawMeter(*speedMeterRows, 748);
    drawMeter(*speedMeterCopy, 776);
}

void drawHudSprite(RaceHud& hud, int32_t index) {
    // An index past the list would read outside it.
    if (index < 0 || index >= std::ssize(hud.sprites))
        return;
    const HudSprite& entry = hud.sprites[index];
    // The angle is kept as the bits of a float in the rectangle's bottom field.
    const auto angle = std::bit_cast<float>(entry.source.bottom);
    if (angle == 0)
        return void(hud.sprite->Draw(entry.texture, &entry.source, &entry.centre, &entry.position, untinted));
    // Moves the sprite's position to the origin, turns it there and moves it back, so that it
    // turns about its own position.
    hud.sprite->SetTransform(translationMatrix(-entry.position) * rotationZ(angle) *
                             translationMatrix(entry.position));
    hud.sprite->Draw(entry.texture, &entry.source, &entry.centre, &entry.position, untinted);
    // The transform stays set on the shared sprite object, so without this reset later pictures
    // would be turned too.
    hud.sprite->SetTransform(Matrix::identity());
}

void drawDebugLines() {
    // Free slots get a line too, since nothing here tests inUse. Slot 3's line starts at y 62.
    for (const RacerRecord& racer : racers()) {
        const auto [x, y, z] = racer.position;
        const Vec3 velocity = racer.netVelocity;
        FixedText<256> line;
        line.format(
            "위치(%d, %d, %d) 속도(%5.2f, %5.2f, %5.2f) 평균(%5.3f) 마지막(%5.3f) 무시(%3d) p2p=%1d P=%4.3f",
            static_cast<int>(x), static_cast<int>(y), static_cast<int>(z), velocity.x, velocity.y, velocity.z,
            ringAverage(racer.signalIntervals), millisecondsSince(racer.lastSignalAt) / 1000.0,
            racer.lateSignals, linkTo(slotOf(racer)), racer.ping);
        theFont->draw(line.view(), {230, 2 + 20 * slotOf(racer), 1024, 400}, DT_LEFT, untinted);
    }
}

}  // namespace vantorel
